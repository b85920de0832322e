#include "WaveOutStream.h"

#include "VxWaveCore/WaveDevices.h"

#include <chrono>
#include <cstring>

WaveOutStream::~WaveOutStream()
{
    Close();
}

void CALLBACK WaveOutStream::Done(HWAVEOUT, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR)
{
    if (message != WOM_DONE)
        return;
    auto* self = reinterpret_cast<WaveOutStream*>(instance);
    const auto* header = reinterpret_cast<const WAVEHDR*>(param1);
    {
        std::lock_guard<std::mutex> hold(self->lock_);
        --self->queued_;
        self->framesReturned_ += header->dwBufferLength / self->format_.nBlockAlign;
    }
    self->returned_.notify_all();
}

MMRESULT WaveOutStream::Open(UINT device, const WAVEFORMATEX& format, int blockBytes, int count)
{
    Close();
    format_ = format;
    buffers_.assign(static_cast<std::size_t>(count), std::vector<char>(static_cast<std::size_t>(blockBytes)));
    headers_.assign(static_cast<std::size_t>(count), WAVEHDR{});
    const MMRESULT result = wpWaveOutOpen(&device_, device, &format_, reinterpret_cast<DWORD_PTR>(&Done),
                                          reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
    if (result != MMSYSERR_NOERROR) {
        device_ = nullptr;
        return result;
    }
    waveOutPause(device_);
    for (std::size_t i = 0; i < headers_.size(); ++i) {
        headers_[i].lpData = buffers_[i].data();
        headers_[i].dwBufferLength = static_cast<DWORD>(blockBytes);
        waveOutPrepareHeader(device_, &headers_[i], sizeof(WAVEHDR));
    }
    return MMSYSERR_NOERROR;
}

void WaveOutStream::Start()
{
    if (device_)
        waveOutRestart(device_);
}

void WaveOutStream::Close()
{
    if (!device_)
        return;
    waveOutReset(device_);
    {
        std::unique_lock<std::mutex> hold(lock_);
        returned_.wait_for(hold, std::chrono::seconds(5), [this] { return queued_ <= 0; });
    }
    for (WAVEHDR& header : headers_)
        waveOutUnprepareHeader(device_, &header, sizeof(WAVEHDR));
    waveOutClose(device_);
    device_ = nullptr;
}

bool WaveOutStream::Write(const char* data, int bytes, const std::atomic<bool>& stop)
{
    if (!device_ || bytes <= 0)
        return device_ != nullptr;
    {
        std::unique_lock<std::mutex> hold(lock_);
        while (queued_ >= static_cast<int>(headers_.size()) && !stop)
            returned_.wait_for(hold, std::chrono::milliseconds(20));
        if (stop)
            return false;
        ++queued_;
    }
    WAVEHDR& header = headers_[next_];
    next_ = (next_ + 1) % headers_.size();
    const int size = std::min<int>(bytes, static_cast<int>(buffers_[0].size()));
    std::memcpy(header.lpData, data, static_cast<std::size_t>(size));
    header.dwBufferLength = static_cast<DWORD>(size);
    framesQueued_ += size / format_.nBlockAlign;
    if (waveOutWrite(device_, &header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
        std::lock_guard<std::mutex> hold(lock_);
        --queued_;
        return false;
    }
    return true;
}

bool WaveOutStream::AllPlayed()
{
    std::lock_guard<std::mutex> hold(lock_);
    return queued_ <= 0;
}

std::int64_t WaveOutStream::PlayedFrames() const
{
    return framesReturned_;
}

std::int64_t WaveOutStream::CapacityFrames() const
{
    if (buffers_.empty() || format_.nBlockAlign == 0)
        return 0;
    return static_cast<std::int64_t>(buffers_.size()) * static_cast<std::int64_t>(buffers_[0].size()) /
           format_.nBlockAlign;
}
