#include "playbackdevices/WaveOutDevice.h"

#include "WaveOutOverflowWriter.h"

#include "VxWaveCore/WaveDevices.h"
#include "win32/threads.h"
#include "win32/timeapi.h"

#include <cstring>

namespace {
constexpr int kCloseAttempts = 10;
constexpr int kDrainPolls = 10;
constexpr DWORD kPollMilliseconds = 30;
constexpr DWORD kKeptHeaderFlags = WHDR_PREPARED | WHDR_DONE;
}

CWaveOutDevice::CWaveOutDevice() = default;

CWaveOutDevice::~CWaveOutDevice()
{
    Close();
    FreeBlocks();
}

BOOL CWaveOutDevice::AllocateBlocks(int count, int bytesPerBlock)
{
    if (!blocks_.empty() || count <= 0 || bytesPerBlock <= 0)
        return FALSE;
    blocks_.resize(static_cast<std::size_t>(count));
    for (WaveOutBlock& block : blocks_) {
        block.header = std::make_unique<WAVEHDR>();
        block.buffer.assign(static_cast<std::size_t>(bytesPerBlock), 0);
    }
    AttachBlocks();
    return TRUE;
}

void CWaveOutDevice::AttachBlocks()
{
    for (WaveOutBlock& block : blocks_) {
        WAVEHDR& header = *block.header;
        header.lpData = block.buffer.data();
        header.dwBufferLength = static_cast<DWORD>(block.buffer.size());
        header.dwFlags &= kKeptHeaderFlags;
        block.device = device_;
        if (device_ && !(header.dwFlags & WHDR_PREPARED))
            waveOutPrepareHeader(device_, &header, sizeof(WAVEHDR));
    }
}

void CWaveOutDevice::DetachBlocks()
{
    for (WaveOutBlock& block : blocks_)
        block.device = nullptr;
}

BOOL CWaveOutDevice::Open(UINT device, const WAVEFORMATEX* format, HANDLE spaceEvent, BOOL* badFormat,
                          std::int64_t rangeStart, std::int64_t rangeEnd, BOOL noClamp)
{
    if (device_) {
        AttachBlocks();
        spaceEvent_ = spaceEvent;
        if (spaceEvent_)
            SetEvent(spaceEvent_);
        std::lock_guard<std::recursive_mutex> hold(lock_);
        started_ = false;
        return TRUE;
    }
    HWAVEOUT handle = nullptr;
    const MMRESULT result = wpWaveOutOpen(&handle, device, format, reinterpret_cast<DWORD_PTR>(&WaveOutDoneCallback),
                                          reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
    if (result != MMSYSERR_NOERROR) {
        if (badFormat)
            *badFormat = result == WAVERR_BADFORMAT;
        return FALSE;
    }
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        device_ = handle;
        spaceEvent_ = spaceEvent;
        sampleRate_ = format->nSamplesPerSec;
        blockAlign_ = format->nBlockAlign ? format->nBlockAlign : 1;
        started_ = false;
        rangeStart_ = rangeStart;
        rangeEnd_ = rangeEnd;
        noClamp_ = noClamp != FALSE;
        deviceOk_ = true;
    }
    AttachBlocks();
    if (spaceEvent_)
        SetEvent(spaceEvent_);
    return TRUE;
}

BOOL CWaveOutDevice::Write(const void* data, int bytes, int sourceBytes, BOOL forward)
{
    std::lock_guard<std::mutex> serial(writeLock_);
    if (!device_ || blocks_.empty())
        return FALSE;
    WaveOutBlock* block = nullptr;
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        // Writing into a full ring would overwrite a queued slot.
        if (!RingFullLocked())
            block = &blocks_[static_cast<std::size_t>(written_) % blocks_.size()];
    }
    if (!block || bytes > static_cast<int>(block->buffer.size())) {
        HandToOverflowWriter(data, bytes);
        return TRUE;
    }
    std::memcpy(block->buffer.data(), data, static_cast<std::size_t>(bytes));
    block->forward = forward ? 1 : 0;
    block->bytes = bytes;
    block->sourceBytes = sourceBytes < 0 ? bytes : sourceBytes;
    WAVEHDR& header = *block->header;
    MMRESULT result = MMSYSERR_ERROR;
    if (header.dwFlags & WHDR_PREPARED) {
        header.dwFlags &= ~WHDR_DONE;
        header.lpData = block->buffer.data();
        header.dwBufferLength = static_cast<DWORD>(bytes);
        result = waveOutWrite(device_, &header, sizeof(WAVEHDR));
    }
    if (result == MMSYSERR_NOERROR) {
        bool full = false;
        {
            std::lock_guard<std::recursive_mutex> hold(lock_);
            if (preRoll_ != INT_MAX)
                ++preRoll_;
            if (!started_) {
                started_ = true;
                playedFrames_ = 0;
                sourceOffset_ = 0;
                lastDirection_ = -1;
                positionBase_ = 0;
                DevicePosition(&positionBase_);
                playedAtPause_ = 0;
                carriedFrames_ = 0;
            }
            full = CountBlocks(FALSE, TRUE) != FALSE;
            if (full) {
                if (spaceEvent_)
                    ResetEvent(spaceEvent_);
                if (overflow_)
                    overflow_->Unsignal();
            }
        }
        Restart();
        return TRUE;
    }
    if (result == MMSYSERR_NODRIVER) {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        deviceOk_ = false;
        return TRUE;
    }
    HandToOverflowWriter(data, bytes);
    return TRUE;
}

void CWaveOutDevice::HandToOverflowWriter(const void* data, int bytes)
{
    CWaveOutOverflowWriter* writer = nullptr;
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        if (closing_)
            return;
        if (!overflow_)
            overflow_ = std::make_unique<CWaveOutOverflowWriter>(this);
        writer = overflow_.get();
    }
    writer->Enqueue(data, bytes, THREAD_PRIORITY_ABOVE_NORMAL);
}

void CWaveOutDevice::Pause()
{
    if (device_)
        waveOutPause(device_);
    std::lock_guard<std::recursive_mutex> hold(lock_);
    const DWORD now = timeGetTime();
    if (started_)
        playedAtPause_ = PlayedAtPauseLocked(now);
    preRoll_ = 0;
    clockReference_ = now;
}

void CWaveOutDevice::Restart()
{
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        if (!device_ || preRoll_ == INT_MAX || preRoll_ < static_cast<int>(blocks_.size()))
            return;
        restartTime_ = timeGetTime();
        carriedFrames_ = ElapsedFramesLocked(restartTime_);
        preRoll_ = INT_MAX;
        clockReference_ = restartTime_;
    }
    waveOutRestart(device_);
}

void CWaveOutDevice::StartWithQueued()
{
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        if (preRoll_ == INT_MAX)
            return;
        preRoll_ = static_cast<int>(blocks_.size());
    }
    Restart();
}

void CWaveOutDevice::ClearCounts()
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    written_ = 0;
    done_ = 0;
}

BOOL CWaveOutDevice::IsDrained()
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return written_ == done_;
}

BOOL CWaveOutDevice::RingFullLocked() const
{
    return written_ >= done_ + static_cast<int>(blocks_.size());
}

BOOL CWaveOutDevice::CountBlocks(BOOL doneIncrement, BOOL writtenIncrement)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (doneIncrement)
        ++done_;
    if (writtenIncrement)
        ++written_;
    return RingFullLocked();
}

std::int64_t CWaveOutDevice::QueuedFramesLocked() const
{
    std::int64_t queued = 0;
    for (int i = done_; i < written_; ++i)
        queued += blocks_[static_cast<std::size_t>(i) % blocks_.size()].bytes / blockAlign_;
    return queued;
}

int CWaveOutDevice::GetQueuedBytes()
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    int total = 0;
    for (int i = done_; i < written_; ++i)
        total += blocks_[static_cast<std::size_t>(i) % blocks_.size()].bytes;
    return total;
}

BOOL CWaveOutDevice::IsDeviceOk() const
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return deviceOk_;
}

BOOL CWaveOutDevice::IsStarted() const
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return started_;
}

BOOL CWaveOutDevice::IsPaused() const
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return preRoll_ != INT_MAX;
}

void CALLBACK CWaveOutDevice::WaveOutDoneCallback(HWAVEOUT, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                                  DWORD_PTR)
{
    if (message != WOM_DONE || !instance)
        return;
    reinterpret_cast<CWaveOutDevice*>(instance)->OnBlockDone(reinterpret_cast<const WAVEHDR*>(param1));
}

void CWaveOutDevice::OnBlockDone(const WAVEHDR* header)
{
    const WaveOutBlock* block = nullptr;
    for (const WaveOutBlock& candidate : blocks_)
        if (candidate.header.get() == header)
            block = &candidate;
    if (!block)
        return;
    bool signalSpace = false;
    CWaveOutOverflowWriter* writer = nullptr;
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        const std::int64_t frames = header->dwBufferLength / blockAlign_;
        playedFrames_ += frames;
        if (carriedFrames_ >= frames) {
            carriedFrames_ -= frames;
        } else {
            carriedFrames_ = 0;
            clockReference_ = timeGetTime();
        }
        if (lastDirection_ == -1)
            lastDirection_ = block->forward;
        if (lastDirection_ != block->forward && !noClamp_) {
            if (block->forward && rangeStart_ != INT64_MAX && rangeStart_ + sourceOffset_ < 0)
                sourceOffset_ = -rangeStart_;
            else if (!block->forward && rangeEnd_ != INT64_MIN && rangeStart_ + sourceOffset_ > rangeEnd_)
                sourceOffset_ = rangeEnd_ - rangeStart_;
        }
        lastDirection_ = block->forward;
        const std::int64_t sourceFrames = block->sourceBytes / blockAlign_;
        sourceOffset_ += block->forward ? sourceFrames : -sourceFrames;
        const bool full = CountBlocks(TRUE, FALSE) != FALSE;
        writer = overflow_.get();
        signalSpace = !full && (!writer || writer->IsEmpty());
    }
    if (signalSpace && spaceEvent_)
        SetEvent(spaceEvent_);
    if (writer)
        writer->Signal();
}

void CWaveOutDevice::WaitDrained()
{
    for (int poll = 0; poll < kDrainPolls && !IsDrained(); ++poll)
        Sleep(kPollMilliseconds);
}

void CWaveOutDevice::UnprepareBlocks()
{
    for (WaveOutBlock& block : blocks_) {
        WAVEHDR& header = *block.header;
        if ((header.dwFlags & WHDR_PREPARED) && (header.dwFlags & WHDR_DONE) && block.device &&
            waveOutUnprepareHeader(block.device, &header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR)
            header.dwFlags &= ~(WHDR_PREPARED | WHDR_DONE);
    }
}

void CWaveOutDevice::Close()
{
    if (!device_)
        return;
    std::unique_ptr<CWaveOutOverflowWriter> writer;
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        closing_ = true;
        writer = std::move(overflow_);
    }
    // The writer's thread writes into this device: stop it before the handle goes.
    if (writer)
        writer->Stop();
    std::lock_guard<std::mutex> serial(writeLock_);
    for (int attempt = 0; attempt < kCloseAttempts; ++attempt) {
        waveOutReset(device_);
        WaitDrained();
        UnprepareBlocks();
        if (waveOutClose(device_) == MMSYSERR_NOERROR)
            break;
        Sleep(kPollMilliseconds);
    }
    std::lock_guard<std::recursive_mutex> hold(lock_);
    device_ = nullptr;
    DetachBlocks();
    started_ = false;
    closing_ = false;
    preRoll_ = INT_MAX;
}

void CWaveOutDevice::FreeBlocks()
{
    if (device_) {
        waveOutReset(device_);
        WaitDrained();
    }
    UnprepareBlocks();
    std::lock_guard<std::recursive_mutex> hold(lock_);
    blocks_.clear();
}
