// The convert loop shared by both forms. A Path reads input frames into the
// rings, writes drain zeros, and computes and stores a batch of output
// frames from their read positions (frame and kernel phase, and with whole
// positions their places in the polyphase cycle).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "RateConverterState.h"
#include "RateDot.h"

namespace rateconv {

// Output frames still owed at the end of the stream.
inline std::int64_t OwedFrames(std::int64_t inputFrames, std::int64_t outputFrames, const ConvertJob& job)
{
    const std::int64_t total =
        job.ratio == 1.0 ? inputFrames * job.destinationRate / job.sourceRate
                         : static_cast<std::int64_t>(std::floor(static_cast<double>(inputFrames) / job.step));
    return std::max<std::int64_t>(0, total - outputFrames);
}

// After a fractional step (another speed), the cycle position whose
// fraction is nearest the read position's; the read frame moves on when the
// nearest is the next frame's start.
inline int NearestCyclePosition(const Polyphase& polyphase, std::int64_t& readFrame, double readFraction)
{
    auto numerator = static_cast<int>(std::lround(readFraction * polyphase.base));
    if (numerator >= polyphase.base) {
        ++readFrame;
        numerator = 0;
    }
    const auto first = polyphase.numerator.begin();
    return static_cast<int>(std::find(first, first + polyphase.base, numerator) - first);
}

// Outputs computed together: with whole positions a few cycles, so that a
// group's columns serve several outputs while they are in the cache. Such a
// batch ends at the start of a group once it is nearly full, so that the
// next one starts there too.
inline constexpr int kOutputBatch = 1024;

template <class Path>
ConvertResult RunConvert(ConverterState& state, const ConvertJob& job, Path& path)
{
    // The kernel covers frames readFrame - half + 1 .. readFrame + ahead.
    const int half = state.half;
    const int ahead = state.taps - half;
    std::int64_t written = state.written;
    // Output k of this call sits at start + k x step, each computed on its
    // own: a running sum would chain every frame to the one before. With an
    // exact cycle the positions are whole numbers and step exactly.
    const std::int64_t startFrame = state.readFrame;
    const double startFraction = state.readFraction;
    std::int64_t readFrame = startFrame;
    double readFraction = startFraction;
    const Polyphase* polyphase = state.polyphase.cycle > 0 && job.ratio == 1.0 ? &state.polyphase : nullptr;
    int cyclePosition = state.cyclePosition;
    if (polyphase != nullptr && cyclePosition < 0)
        cyclePosition = NearestCyclePosition(*polyphase, readFrame, readFraction);
    auto moveTo = [&](std::int64_t k) {
        const double at = startFraction + static_cast<double>(k) * job.step;
        const auto whole = static_cast<std::int64_t>(at);  // at >= 0: truncation is floor
        readFrame = startFrame + whole;
        readFraction = at - static_cast<double>(whole);
    };

    ConvertResult result{0, false};
    std::int64_t consumed = 0;
    std::int64_t budget = state.drained ? std::min(job.outFrames, OwedFrames(state.inputFrames, state.outputFrames, job))
                                        : job.outFrames;
    bool drainedNow = false;
    for (;;) {
        if (budget > 0 && readFrame + ahead < written) {
            // Positions of a batch of output frames, then the path computes them.
            std::int64_t frames[kOutputBatch];
            int phases[kOutputBatch];
            int cycles[kOutputBatch];
            int n = 0;
            if (polyphase != nullptr) {
                const auto most = static_cast<int>(std::min<std::int64_t>(kOutputBatch, budget));
                const std::int64_t end = written - ahead;
                do {
                    const auto c = static_cast<std::size_t>(cyclePosition);
                    frames[n] = readFrame;
                    phases[n] = polyphase->phase[c];
                    cycles[n] = cyclePosition;
                    ++n;
                    readFrame += polyphase->advance[c];
                    cyclePosition = cyclePosition + 1 == polyphase->cycle ? 0 : cyclePosition + 1;
                } while (n < most && readFrame < end &&
                         !(n > kOutputBatch - kGroupOutputs && cyclePosition % kGroupOutputs == 0));
                budget -= n;
            } else {
                do {
                    frames[n] = readFrame;
                    phases[n] = static_cast<int>(readFraction * kPhases);
                    ++n;
                    moveTo(result.framesOut + n);
                    --budget;
                } while (n < kOutputBatch && budget > 0 && readFrame + ahead < written);
            }
            path.Emit(result.framesOut, n, frames, phases, polyphase != nullptr ? cycles : nullptr);
            result.framesOut += n;
            continue;
        }
        const std::int64_t room = kRingFrames - (written - (readFrame - half + 1));
        if (consumed < job.inFrames && room > 0) {
            // As much as the ring takes: the frames under the kernel stay in it.
            const std::int64_t count = std::min(job.inFrames - consumed, room);
            path.Read(consumed, count, written);
            written += count;
            consumed += count;
            continue;
        }
        if (consumed < job.inFrames) {
            result.inputDropped = true;
            break;
        }
        if (!job.drain || drainedNow)
            break;
        // Once per stream the rings get the zeros that carry its last frames out.
        drainedNow = true;
        budget = std::min(budget, OwedFrames(state.inputFrames + consumed, state.outputFrames + result.framesOut, job));
        if (!state.drained) {
            const std::int64_t zeros = std::clamp<std::int64_t>(room, 0, state.taps);
            path.Zero(zeros, written);
            written += zeros;
            state.drained = true;
        }
    }
    state.written = written;
    state.readFrame = readFrame;
    if (polyphase != nullptr)
        readFraction = polyphase->numerator[static_cast<std::size_t>(cyclePosition)] / static_cast<double>(polyphase->base);
    state.readFraction = readFraction;
    state.cyclePosition = polyphase != nullptr ? cyclePosition : -1;
    state.inputFrames += consumed;
    state.outputFrames += result.framesOut;
    return result;
}

}  // namespace rateconv
