#include "OutputStream.h"

namespace mme {

OutputStream::OutputStream(const DeviceEntry& device, const SampleFormat& format)
    : WaveStream(true, device, format), queue_(format.blockAlign)
{
}

MMRESULT OutputStream::Write(WAVEHDR* header, UINT headerSize)
{
    std::lock_guard lock(mutex_);
    const MMRESULT check = CheckQueueable(header, headerSize);
    if (check != MMSYSERR_NOERROR)
        return check;
    SettleLocked();
    MarkQueued(header);
    queue_.Push(header);
    ChangedLocked();
    return MMSYSERR_NOERROR;
}

MMRESULT OutputStream::Pause()
{
    std::lock_guard lock(mutex_);
    if (closed_)
        return MMSYSERR_INVALHANDLE;
    SettleLocked();
    paused_ = true;
    ChangedLocked();
    return MMSYSERR_NOERROR;
}

MMRESULT OutputStream::Restart()
{
    std::lock_guard lock(mutex_);
    if (closed_)
        return MMSYSERR_INVALHANDLE;
    SettleLocked();
    paused_ = false;
    ChangedLocked();
    return MMSYSERR_NOERROR;
}

MMRESULT OutputStream::BreakLoop()
{
    std::lock_guard lock(mutex_);
    if (closed_)
        return MMSYSERR_INVALHANDLE;
    SettleLocked();
    queue_.BreakLoop();
    ChangedLocked();
    return MMSYSERR_NOERROR;
}

MMRESULT OutputStream::Reset()
{
    std::uint64_t last;
    {
        std::lock_guard lock(mutex_);
        if (closed_)
            return MMSYSERR_INVALHANDLE;
        SettleLocked();
        std::vector<WAVEHDR*> buffers;
        TakeHeldLocked(buffers);
        const std::vector<WAVEHDR*> queued = queue_.TakeAll();
        buffers.insert(buffers.end(), queued.begin(), queued.end());
        CompleteLocked(buffers);
        paused_ = false;
        positionFrames_ = 0;
        ++resetCount_;
        ChangedLocked();
        last = LastPosted();
    }
    WaitDelivered(last);
    return MMSYSERR_NOERROR;
}

} // namespace mme
