#include "restoration_dsp/SampleBuffer.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// The diagnostics print addresses as 32-bit hex, as they always have.
unsigned Low32(const void* p) { return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(p)); }

} // namespace

template <class T> SampleFifo<T>::~SampleFifo()
{
    for (T*& s : storage_) {
        delete[] s;
        s = nullptr;
    }
}

template <class T> bool SampleFifo<T>::Allocate(int capacity, int channels)
{
    if (channels < 1 || channels > 2 || capacity < 1)
        return false;
    if (capacity_ >= capacity && channels_ == channels) {
        Clear();
        return true;
    }
    for (T*& s : storage_) {
        delete[] s;
        s = nullptr;
    }
    channels_ = 0;
    capacity_ = 0;
    for (int c = 0; c < channels; ++c) {
        storage_[c] = new (std::nothrow) T[static_cast<size_t>(capacity)]();
        if (!storage_[c]) {
            for (T*& s : storage_) {
                delete[] s;
                s = nullptr;
            }
            Clear();
            return false;
        }
    }
    channels_ = channels;
    capacity_ = capacity;
    Clear();
    return true;
}

template <class T> void SampleFifo<T>::Clear()
{
    for (int c = 0; c < 2; ++c)
        write_[c] = read_[c] = count_[c] = 0;
}

template <class T> void SampleFifo<T>::Report(const char* operation, const char* what, int n, int channel) const
{
    std::fprintf(stderr, "%s::%s() problem: %s = %d, m_NumSamples[%d] = %d\n", className_, operation, what, n,
                 channel, count_[channel]);
    const T* base = storage_[channel];
    std::fprintf(stderr, "pBuffer = %x, pOut = %x, pIn = %x, max = %x\n", Low32(base),
                 Low32(base ? base + read_[channel] : nullptr), Low32(base ? base + write_[channel] : nullptr),
                 static_cast<unsigned>(capacity_));
}

template <class T> T* SampleFifo<T>::MakeRoom(int n, int channel, bool refuseAtCapacity)
{
    if (channel < 0 || channel >= channels_ || n < 0)
        return nullptr;
    const long long after = static_cast<long long>(count_[channel]) + n;
    if (refuseAtCapacity ? after >= capacity_ : after > capacity_) {
        Report("AddSamples", "NumSamples", n, channel);
        return nullptr;
    }
    if (write_[channel] + n >= capacity_) {
        std::memmove(storage_[channel], storage_[channel] + read_[channel],
                     static_cast<size_t>(count_[channel]) * sizeof(T));
        read_[channel] = 0;
        write_[channel] = count_[channel];
    }
    T* room = storage_[channel] + write_[channel];
    write_[channel] += n;
    count_[channel] += n;
    return room;
}

template <class T> T* SampleFifo<T>::GetSamples(int n, int channel)
{
    if (channel < 0 || channel >= channels_ || n < 0)
        return nullptr;
    if (count_[channel] < n) {
        Report("GetSamples", "WantNumSamples", n, channel);
        return nullptr;
    }
    T* out = storage_[channel] + read_[channel];
    read_[channel] += n;
    count_[channel] -= n;
    // Pointers handed out stay valid: rewinding only moves where the next
    // samples go, not the ones just taken.
    if (count_[channel] == 0)
        read_[channel] = write_[channel] = 0;
    return out;
}

template class SampleFifo<double>;
template class SampleFifo<float>;

bool CSampleBuffer::AddSamples(const double* source, int n, int channel)
{
    double* room = MakeRoom(n, channel, false);
    if (!room)
        return false;
    std::memcpy(room, source, static_cast<size_t>(n) * sizeof(double));
    return true;
}

bool CSampleBuffer::AddSamples(const float* source, int n, int channel)
{
    double* room = MakeRoom(n, channel, true);
    if (!room)
        return false;
    for (int i = 0; i < n; ++i)
        room[i] = source[i];
    return true;
}

bool CSampleBuffer::AddZeros(int n, int channel)
{
    double* room = MakeRoom(n, channel, false);
    if (!room)
        return false;
    std::memset(room, 0, static_cast<size_t>(n) * sizeof(double));
    return true;
}

bool CFSampleBuffer::AddSamples(const float* source, int n, int channel)
{
    float* room = MakeRoom(n, channel, false);
    if (!room)
        return false;
    std::memcpy(room, source, static_cast<size_t>(n) * sizeof(float));
    return true;
}

void CDelay::SetDelay(int n)
{
    delay_ = n;
    for (int c = 0; c < NumChannels(); ++c)
        AddZeros(n, c);
}

const double* CDelay::Process(const double* source, int n, int channel)
{
    if (delay_ == 0)
        return source;
    if (!AddSamples(source, n, channel))
        return nullptr;
    return GetSamples(n, channel);
}

const double* CDelay::Process(const float* source, int n, int channel)
{
    if (!AddSamples(source, n, channel))
        return nullptr;
    return GetSamples(n, channel);
}
