// What every open device has, whatever its back end and direction: its
// format, its lock, its callback thread, the worker thread of the back end,
// the buffer-header rules and the position.
#pragma once

#include "CallbackTarget.h"
#include "DeviceList.h"
#include "MessagePump.h"
#include "WaveFormat.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace mme {

class WaveStream {
public:
    WaveStream(bool output, const DeviceEntry& device, const SampleFormat& format);
    virtual ~WaveStream();
    WaveStream(const WaveStream&) = delete;
    WaveStream& operator=(const WaveStream&) = delete;

    bool IsOutput() const { return output_; }
    const DeviceEntry& Device() const { return device_; }

    // Starts the callback thread (which gets the open message first) and the
    // worker. Called once, after the handle is known.
    void Begin(DWORD_PTR handle, const CallbackTarget& target);
    // WAVERR_STILLPLAYING while buffers are queued, MMSYSERR_HANDLEBUSY from
    // the device's own callback, MMSYSERR_INVALHANDLE when already closed.
    MMRESULT Close();

    // Brings the back end up to date (the null device's clock) and returns
    // once the messages that caused are delivered.
    void Refresh();

    MMRESULT Prepare(WAVEHDR* header, UINT headerSize);
    MMRESULT Unprepare(WAVEHDR* header, UINT headerSize);
    MMRESULT Position(MMTIME* time, UINT timeSize);

protected:
    // The checks of a header handed to the device, under the lock: 0 or the
    // error the call returns.
    MMRESULT CheckQueueable(const WAVEHDR* header, UINT headerSize) const;
    // Marks a header queued and counts it.
    void MarkQueued(WAVEHDR* header);
    // Marks the buffers done and posts their messages in order; under the lock.
    void CompleteLocked(const std::vector<WAVEHDR*>& buffers);
    // Blocks until everything posted so far is delivered; without the lock.
    void WaitDelivered(std::uint64_t sequence);
    std::uint64_t LastPosted() const { return lastPosted_; }

    // Brings the back end up to date before a call looks at the state.
    virtual void SettleLocked() {}
    // After a call changed the state: by default wakes the worker.
    virtual void ChangedLocked() { wake_.notify_all(); }
    virtual bool LostLocked() const { return lost_; }
    virtual void RunWorker() = 0;
    // Ends the worker; every back end calls it first in its destructor.
    void StopWorker();

    const bool output_;
    const DeviceEntry device_;
    const SampleFormat format_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    bool closed_ = false;
    bool lost_ = false;
    std::uint64_t positionFrames_ = 0;  // since open or the last reset
    std::uint64_t resetCount_ = 0;

private:
    std::unique_ptr<MessagePump> pump_;
    std::thread worker_;
    std::size_t outstanding_ = 0;  // headers queued and not yet done
    std::uint64_t lastPosted_ = 0;
};

} // namespace mme
