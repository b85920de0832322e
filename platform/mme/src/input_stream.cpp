#include "InputStream.h"

#include <atomic>

namespace mme {

InputStream::InputStream(const DeviceEntry& device, const SampleFormat& format)
    : WaveStream(false, device, format), queue_(format.blockAlign)
{
}

MMRESULT InputStream::AddBuffer(WAVEHDR* header, UINT headerSize)
{
    std::lock_guard lock(mutex_);
    const MMRESULT check = CheckQueueable(header, headerSize);
    if (check != MMSYSERR_NOERROR)
        return check;
    SettleLocked();
    std::atomic_ref(header->dwBytesRecorded).store(0);
    MarkQueued(header);
    queue_.Push(header);
    ChangedLocked();
    return MMSYSERR_NOERROR;
}

MMRESULT InputStream::Start()
{
    std::lock_guard lock(mutex_);
    if (closed_)
        return MMSYSERR_INVALHANDLE;
    SettleLocked();
    started_ = true;
    ChangedLocked();
    return MMSYSERR_NOERROR;
}

MMRESULT InputStream::Stop()
{
    std::uint64_t last;
    {
        std::lock_guard lock(mutex_);
        if (closed_)
            return MMSYSERR_INVALHANDLE;
        SettleLocked();
        if (started_) {
            std::vector<WAVEHDR*> partial;
            queue_.FinishPartial(partial);
            CompleteLocked(partial);
        }
        started_ = false;
        ChangedLocked();
        last = LastPosted();
    }
    WaitDelivered(last);
    return MMSYSERR_NOERROR;
}

MMRESULT InputStream::Reset()
{
    std::uint64_t last;
    {
        std::lock_guard lock(mutex_);
        if (closed_)
            return MMSYSERR_INVALHANDLE;
        SettleLocked();
        CompleteLocked(queue_.TakeAll());
        started_ = false;
        positionFrames_ = 0;
        ++resetCount_;
        ChangedLocked();
        last = LastPosted();
    }
    WaitDelivered(last);
    return MMSYSERR_NOERROR;
}

} // namespace mme
