#include "NullClock.h"

#include "win32/nulldevice.h"

#include <limits>

namespace mme {

namespace {
constexpr std::uint64_t kMicro = 1000000;
}

void NullClock::CatchUp(UINT clock, TimePoint now, std::uint64_t virtualUs)
{
    std::uint64_t elapsedUs = 0;
    if (started_) {
        if (clock == NULLCLOCK_REALTIME && now > lastWall_)
            elapsedUs = static_cast<std::uint64_t>(
                std::chrono::duration_cast<std::chrono::microseconds>(now - lastWall_).count());
        else if (clock == NULLCLOCK_STEPPED && virtualUs > lastVirtualUs_)
            elapsedUs = virtualUs - lastVirtualUs_;
    }
    started_ = true;
    lastWall_ = now;
    lastVirtualUs_ = virtualUs;
    if (running_)
        credit_ += elapsedUs * rate_;
}

std::uint64_t NullClock::Available(UINT clock) const
{
    if (clock == NULLCLOCK_INSTANT)
        return std::numeric_limits<std::uint64_t>::max();
    return credit_ / kMicro;
}

void NullClock::Spend(std::uint64_t frames)
{
    const std::uint64_t cost = frames * kMicro;
    credit_ = cost > credit_ ? 0 : credit_ - cost;
}

void NullClock::SetRunning(bool running)
{
    running_ = running;
    if (!running)
        credit_ = 0;
}

std::optional<NullClock::TimePoint> NullClock::NextEvent(UINT clock, TimePoint now, std::uint64_t frames) const
{
    if (Held(now))
        return holdUntil_;
    if (clock != NULLCLOCK_REALTIME || !running_ || frames == 0)
        return std::nullopt;
    const std::uint64_t needed = frames * kMicro;
    const std::uint64_t missing = needed > credit_ ? needed - credit_ : 0;
    const std::uint64_t waitUs = (missing + rate_ - 1) / rate_;
    return now + std::chrono::microseconds(waitUs);
}

} // namespace mme
