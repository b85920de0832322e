#include "NullStreams.h"

#include "NullSignal.h"

#include <algorithm>

namespace mme {

void NullOutput::SettleLocked()
{
    const NullRuntime runtime = GetNullRuntime();
    const auto now = NullClock::TimePoint::clock::now();
    clock_.CatchUp(runtime.clock, now, VirtualMicroseconds());
    std::vector<WAVEHDR*> finished;
    bool held = false;
    for (;;) {
        queue_.SkipEmpty(finished);
        if (paused_ || queue_.Empty())
            break;
        if (queue_.Serial() != heldSerial_) {
            heldSerial_ = queue_.Serial();
            clock_.Hold(now, runtime.delayMs);
        }
        if (clock_.Held(now)) {
            held = true;
            break;
        }
        const std::uint64_t take = std::min<std::uint64_t>(clock_.Available(runtime.clock), queue_.FramesLeftInCurrent());
        if (take == 0)
            break;
        queue_.Advance(static_cast<DWORD>(take), finished);
        clock_.Spend(take);
        positionFrames_ += take;
    }
    const bool running = !paused_ && !queue_.Empty();
    clock_.SetRunning(running && !held);
    CompleteLocked(finished);
    next_ = running ? clock_.NextEvent(runtime.clock, now, queue_.FramesLeftInCurrent()) : std::nullopt;
}

void NullInput::SettleLocked()
{
    const NullRuntime runtime = GetNullRuntime();
    const auto now = NullClock::TimePoint::clock::now();
    clock_.CatchUp(runtime.clock, now, VirtualMicroseconds());
    std::vector<WAVEHDR*> finished;
    bool held = false;
    for (;;) {
        queue_.SkipEmpty(finished);
        if (!started_ || queue_.Empty())
            break;
        if (queue_.Serial() != heldSerial_) {
            heldSerial_ = queue_.Serial();
            clock_.Hold(now, runtime.delayMs);
        }
        if (clock_.Held(now)) {
            held = true;
            break;
        }
        const std::uint64_t take = std::min<std::uint64_t>(clock_.Available(runtime.clock), queue_.FramesFree());
        if (take == 0)
            break;
        FillSignal(format_, runtime.signal, runtime.frequency, positionFrames_, static_cast<DWORD>(take),
                   queue_.FreeData());
        queue_.Fill(static_cast<DWORD>(take), finished);
        clock_.Spend(take);
        positionFrames_ += take;
    }
    const bool running = started_ && !queue_.Empty();
    clock_.SetRunning(running && !held);
    CompleteLocked(finished);
    next_ = running ? clock_.NextEvent(runtime.clock, now, queue_.FramesFree()) : std::nullopt;
}

} // namespace mme
