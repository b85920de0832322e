// The pace of one null device: how many frames it may consume now. Time
// counts only while the device runs with a buffer at hand and that buffer is
// not held back by the scripted delay, so an idle device does not save up.
#pragma once

#include "win32/types.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace mme {

class NullClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    explicit NullClock(DWORD rate) : rate_(rate) {}

    // Counts the time since the last catch-up (wall or virtual, per clock).
    void CatchUp(UINT clock, TimePoint now, std::uint64_t virtualUs);
    std::uint64_t Available(UINT clock) const;
    void Spend(std::uint64_t frames);
    // Whether time counts from now on; a stop drops what was saved up.
    void SetRunning(bool running);

    // A new buffer comes to the head: hold it back for `delayMs`.
    void Hold(TimePoint now, DWORD delayMs) { holdUntil_ = now + std::chrono::milliseconds(delayMs); }
    bool Held(TimePoint now) const { return now < holdUntil_; }

    // When, on the real-time clock, `frames` more frames can be consumed
    // (or the hold ends); nothing when only a call can move the clock.
    std::optional<TimePoint> NextEvent(UINT clock, TimePoint now, std::uint64_t frames) const;

private:
    const DWORD rate_;
    bool running_ = false;
    bool started_ = false;
    TimePoint lastWall_{};
    std::uint64_t lastVirtualUs_ = 0;
    std::uint64_t credit_ = 0;  // frames x 1e6
    TimePoint holdUntil_{};
};

} // namespace mme
