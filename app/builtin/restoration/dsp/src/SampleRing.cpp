#include "restoration_dsp/SampleRing.h"

#include <cstring>
#include <new>

bool SampleRing::Allocate(int length)
{
    Free();
    if (length < 1)
        return false;
    storage_ = new (std::nothrow) double[static_cast<size_t>(length)]();
    if (!storage_)
        return false;
    length_ = length;
    return true;
}

void SampleRing::Clear()
{
    if (storage_)
        std::memset(storage_, 0, static_cast<size_t>(length_) * sizeof(double));
    position_ = 0;
}

void SampleRing::Write(const double* samples, int n)
{
    for (int i = 0; i < n && length_ > 0;) {
        const int run = n - i < length_ - position_ ? n - i : length_ - position_;
        std::memcpy(storage_ + position_, samples + i, static_cast<size_t>(run) * sizeof(double));
        i += run;
        position_ += run;
        if (position_ == length_)
            position_ = 0;
    }
}

void SampleRing::Write(const float* samples, int n)
{
    for (int i = 0; i < n && length_ > 0; ++i) {
        storage_[position_] = samples[i];
        if (++position_ == length_)
            position_ = 0;
    }
}

void SampleRing::Read(int offset, double* destination, int n) const
{
    if (length_ <= 0)
        return;
    int p = (position_ + offset) % length_;
    if (p < 0)
        p += length_;
    for (int i = 0; i < n;) {
        const int run = n - i < length_ - p ? n - i : length_ - p;
        std::memcpy(destination + i, storage_ + p, static_cast<size_t>(run) * sizeof(double));
        i += run;
        p += run;
        if (p == length_)
            p = 0;
    }
}

void SampleRing::Free()
{
    delete[] storage_;
    storage_ = nullptr;
    length_ = 0;
    position_ = 0;
}
