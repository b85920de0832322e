// The null device's output and input: they consume buffers on the null
// clock, play nothing and record the scripted signal.
#pragma once

#include "InputStream.h"
#include "NullClock.h"
#include "NullConfig.h"
#include "OutputStream.h"

#include <optional>

namespace mme {

// What both directions share: every call runs the clock itself, so the
// worker only wakes for the real-time clock and for held buffers.
template <class Direction>
class NullStream : public Direction {
public:
    NullStream(const DeviceEntry& device, const SampleFormat& format)
        : Direction(device, format), clock_(format.rate)
    {
    }

protected:
    void ChangedLocked() override
    {
        this->SettleLocked();
        this->wake_.notify_all();
    }
    bool LostLocked() const override
    {
        const NullRuntime runtime = GetNullRuntime();
        return this->lost_ || (this->output_ ? runtime.lostOutput : runtime.lostInput);
    }
    void RunWorker() override
    {
        std::unique_lock lock(this->mutex_);
        while (!this->quit_) {
            this->SettleLocked();
            if (next_)
                this->wake_.wait_until(lock, *next_);
            else
                this->wake_.wait(lock);
        }
    }

    NullClock clock_;
    std::uint64_t heldSerial_ = ~std::uint64_t{0};  // the buffer the delay was applied to
    std::optional<NullClock::TimePoint> next_;       // when the worker must look again
};

class NullOutput final : public NullStream<OutputStream> {
public:
    using NullStream::NullStream;
    // The worker calls into this class: it ends before anything is torn down.
    ~NullOutput() override { StopWorker(); }

private:
    void SettleLocked() override;
};

class NullInput final : public NullStream<InputStream> {
public:
    using NullStream::NullStream;
    // The worker calls into this class: it ends before anything is torn down.
    ~NullInput() override { StopWorker(); }

private:
    void SettleLocked() override;
};

} // namespace mme
