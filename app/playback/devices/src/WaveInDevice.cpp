#include "playbackdevices/WaveInDevice.h"

#include "VxWaveCore/WaveDevices.h"
#include "win32/sync.h"
#include "win32/timeapi.h"

#include <algorithm>
#include <cstring>

CWaveInDevice::~CWaveInDevice()
{
    Close();
    FreeBlocks();
}

BOOL CWaveInDevice::AllocateBlocks(int count, int bytes)
{
    if (!buffers_.empty() || count <= 0 || bytes <= 0)
        return FALSE;
    buffers_.resize(static_cast<std::size_t>(count));
    for (WaveInBuffer& buffer : buffers_) {
        buffer.header = std::make_unique<WAVEHDR>();
        buffer.data.assign(static_cast<std::size_t>(bytes), 0);
        buffer.header->lpData = buffer.data.data();
        buffer.header->dwBufferLength = static_cast<DWORD>(bytes);
    }
    bytesPerBuffer_ = bytes;
    return TRUE;
}

BOOL CWaveInDevice::Open(UINT device, const WAVEFORMATEX* format, HANDLE dataEvent, BOOL* badFormat)
{
    if (!device_) {
        HWAVEIN handle = nullptr;
        const MMRESULT result = wpWaveInOpen(&handle, device, format, reinterpret_cast<DWORD_PTR>(&WaveInDataCallback),
                                             reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
        if (result != MMSYSERR_NOERROR) {
            if (badFormat)
                *badFormat = result == WAVERR_BADFORMAT;
            return FALSE;
        }
        std::lock_guard<std::recursive_mutex> hold(lock_);
        device_ = handle;
    }
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        for (WaveInBuffer& buffer : buffers_) {
            buffer.device = device_;
            buffer.header->dwFlags = 0;
            buffer.header->dwBytesRecorded = 0;
        }
        ClearCounts();
        dataEvent_ = dataEvent;
        sampleRate_ = format->nSamplesPerSec;
        blockAlign_ = format->nBlockAlign ? format->nBlockAlign : 1;
        framesRecorded_ = 0;
        liveClock_ = true;
    }
    waveInReset(device_);
    waveInStop(device_);
    return TRUE;
}

void CWaveInDevice::Start()
{
    if (!device_)
        return;
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        startTime_ = lastDoneTime_ = timeGetTime();
    }
    waveInStart(device_);
}

void CWaveInDevice::Reset()
{
    if (device_)
        waveInReset(device_);
}

void CWaveInDevice::Stop()
{
    if (device_)
        waveInStop(device_);
}

BOOL CWaveInDevice::IsFullLocked(BOOL fromReadIndex) const
{
    return queued_ >= (fromReadIndex ? readIndex_ : done_) + static_cast<int>(buffers_.size());
}

BOOL CWaveInDevice::IsFull(BOOL fromReadIndex)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return IsFullLocked(fromReadIndex);
}

BOOL CWaveInDevice::QueueBuffers()
{
    if (!device_ || buffers_.empty())
        return FALSE;
    while (device_ && !IsFull(TRUE)) {
        WAVEHDR& header = *buffers_[static_cast<std::size_t>(nextQueue_)].header;
        if ((header.dwFlags & WHDR_PREPARED) && (header.dwFlags & WHDR_DONE)) {
            if (waveInUnprepareHeader(device_, &header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR)
                return FALSE;
            header.dwFlags &= ~(WHDR_PREPARED | WHDR_DONE);
        }
        if (!(header.dwFlags & WHDR_PREPARED)) {
            header.dwBufferLength = static_cast<DWORD>(bytesPerBuffer_);
            if (waveInPrepareHeader(device_, &header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR ||
                !(header.dwFlags & WHDR_PREPARED))
                return FALSE;
        }
        header.dwBytesRecorded = 0;
        const MMRESULT result = waveInAddBuffer(device_, &header, sizeof(WAVEHDR));
        if (result == MMSYSERR_NODRIVER) {
            std::lock_guard<std::recursive_mutex> hold(lock_);
            if (dataEvent_)
                ResetEvent(dataEvent_);
            liveClock_ = false;
            return FALSE;
        }
        if (result != MMSYSERR_NOERROR)
            break;
        std::lock_guard<std::recursive_mutex> hold(lock_);
        nextQueue_ = (nextQueue_ + 1) % static_cast<int>(buffers_.size());
        ++queued_;
    }
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (IsFullLocked(FALSE) && dataEvent_)
        ResetEvent(dataEvent_);
    return device_ != nullptr;
}

void CALLBACK CWaveInDevice::WaveInDataCallback(HWAVEIN, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR)
{
    if (message != WIM_DATA || !instance)
        return;
    reinterpret_cast<CWaveInDevice*>(instance)->OnBufferDone(reinterpret_cast<const WAVEHDR*>(param1));
}

void CWaveInDevice::OnBufferDone(const WAVEHDR* header)
{
    bool known = false;
    for (const WaveInBuffer& buffer : buffers_)
        known = known || buffer.header.get() == header;
    if (!known)
        return;
    std::lock_guard<std::recursive_mutex> hold(lock_);
    ++done_;
    lastDoneTime_ = timeGetTime();
    framesRecorded_ += header->dwBytesRecorded / blockAlign_;
    if (dataEvent_)
        SetEvent(dataEvent_);
}

BOOL CWaveInDevice::Read(void* destination, int bytes, int* copied)
{
    int total = 0;
    if (copied)
        *copied = 0;
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (readIndex_ >= done_ || buffers_.empty())
        return FALSE;
    auto* out = static_cast<char*>(destination);
    while (bytes > 0 && readIndex_ < done_) {
        WAVEHDR& header = *buffers_[static_cast<std::size_t>(readIndex_) % buffers_.size()].header;
        const int recorded = static_cast<int>(header.dwBytesRecorded);
        if (readOffset_ + bytes < recorded) {
            std::memcpy(out + total, header.lpData + readOffset_, static_cast<std::size_t>(bytes));
            readOffset_ += bytes;
            total += bytes;
            break;
        }
        const int rest = std::max(recorded - readOffset_, 0);
        std::memcpy(out + total, header.lpData + readOffset_, static_cast<std::size_t>(rest));
        total += rest;
        bytes -= rest;
        readOffset_ = 0;
        header.dwBytesRecorded = 0;
        ++readIndex_;
    }
    if (copied)
        *copied = total;
    return TRUE;
}

BOOL CWaveInDevice::IsClockLive() const
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return liveClock_;
}

double CWaveInDevice::GetRecordedTime(DWORD* now, int* unreturned, std::int64_t* frames)
{
    if (!device_)
        return 0.0;
    std::lock_guard<std::recursive_mutex> hold(lock_);
    DWORD time = frozenTime_;
    if (liveClock_) {
        time = timeGetTime();
        frozenTime_ = time;
    }
    const std::int64_t total =
        static_cast<std::int64_t>(static_cast<DWORD>(time - lastDoneTime_)) * sampleRate_ / 1000 + framesRecorded_;
    if (now)
        *now = time;
    if (unreturned)
        *unreturned = queued_ - done_;
    if (frames)
        *frames = total;
    return sampleRate_ ? static_cast<double>(total) * 1000.0 / sampleRate_ : 0.0;
}

void CWaveInDevice::Close()
{
    if (!device_)
        return;
    waveInStop(device_);
    waveInReset(device_);
    for (WaveInBuffer& buffer : buffers_) {
        WAVEHDR& header = *buffer.header;
        if ((header.dwFlags & WHDR_PREPARED) && (header.dwFlags & WHDR_DONE) &&
            waveInUnprepareHeader(device_, &header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR)
            header.dwFlags &= ~(WHDR_PREPARED | WHDR_DONE);
    }
    waveInClose(device_);
    std::lock_guard<std::recursive_mutex> hold(lock_);
    device_ = nullptr;
    for (WaveInBuffer& buffer : buffers_) {
        buffer.device = nullptr;
        buffer.header->dwFlags = 0;
        buffer.header->dwBytesRecorded = 0;
    }
    ClearCounts();
}

void CWaveInDevice::FreeBlocks()
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    buffers_.clear();
}

void CWaveInDevice::ClearCounts()
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    readIndex_ = done_ = readOffset_ = queued_ = nextQueue_ = 0;
}

int CWaveInDevice::GetWaitingCount() const
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return done_ - readIndex_;
}
