#include "WaveInStream.h"

#include "VxWaveCore/WaveDevices.h"

#include <algorithm>
#include <chrono>
#include <cstring>

WaveInStream::~WaveInStream()
{
    Close();
}

void CALLBACK WaveInStream::Data(HWAVEIN, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR)
{
    if (message != WIM_DATA)
        return;
    auto* self = reinterpret_cast<WaveInStream*>(instance);
    {
        std::lock_guard<std::mutex> hold(self->lock_);
        self->ready_.push_back(reinterpret_cast<WAVEHDR*>(param1));
    }
    self->filled_.notify_all();
}

MMRESULT WaveInStream::Open(UINT device, const WAVEFORMATEX& format, int blockBytes, int count)
{
    Close();
    format_ = format;
    closing_ = false;
    buffers_.assign(static_cast<std::size_t>(count), std::vector<char>(static_cast<std::size_t>(blockBytes)));
    headers_.assign(static_cast<std::size_t>(count), WAVEHDR{});
    const MMRESULT result = wpWaveInOpen(&device_, device, &format_, reinterpret_cast<DWORD_PTR>(&Data),
                                         reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
    if (result != MMSYSERR_NOERROR) {
        device_ = nullptr;
        return result;
    }
    for (std::size_t i = 0; i < headers_.size(); ++i) {
        headers_[i].lpData = buffers_[i].data();
        headers_[i].dwBufferLength = static_cast<DWORD>(blockBytes);
        waveInPrepareHeader(device_, &headers_[i], sizeof(WAVEHDR));
        waveInAddBuffer(device_, &headers_[i], sizeof(WAVEHDR));
    }
    return MMSYSERR_NOERROR;
}

void WaveInStream::Start()
{
    if (device_)
        waveInStart(device_);
}

void WaveInStream::Close()
{
    if (!device_)
        return;
    {
        std::lock_guard<std::mutex> hold(lock_);
        closing_ = true;
    }
    waveInReset(device_);
    for (WAVEHDR& header : headers_)
        waveInUnprepareHeader(device_, &header, sizeof(WAVEHDR));
    waveInClose(device_);
    device_ = nullptr;
    std::lock_guard<std::mutex> hold(lock_);
    ready_.clear();
}

int WaveInStream::WaitingBuffers()
{
    std::lock_guard<std::mutex> hold(lock_);
    return static_cast<int>(ready_.size());
}

int WaveInStream::Read(char* destination, int capacity, const std::atomic<bool>& stop)
{
    WAVEHDR* header = nullptr;
    {
        std::unique_lock<std::mutex> hold(lock_);
        while (ready_.empty() && !stop && !closing_)
            filled_.wait_for(hold, std::chrono::milliseconds(20));
        if (ready_.empty())
            return 0;
        header = ready_.front();
        ready_.pop_front();
    }
    const int bytes = std::min<int>(static_cast<int>(header->dwBytesRecorded), capacity);
    std::memcpy(destination, header->lpData, static_cast<std::size_t>(bytes));
    framesRecorded_ += bytes / format_.nBlockAlign;
    header->dwBytesRecorded = 0;
    if (device_ && !closing_)
        waveInAddBuffer(device_, header, sizeof(WAVEHDR));
    return bytes;
}
