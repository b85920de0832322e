#include "playback/LoadMonitor.h"

#include "win32/timeapi.h"

#include <algorithm>
#include <atomic>

namespace {

// One direction's figures. Relaxed atomics: readers want a recent value, not
// a consistent set.
struct LoadSide {
    std::atomic<int> bufferPercent{0};
    std::atomic<int> processPercent{0};
    std::atomic<int> misses{0};
    std::atomic<int> overrun{0};
};

LoadSide g_output;
LoadSide g_input;

void SetOverrun(LoadSide& side, BOOL overrun)
{
    side.overrun = overrun ? 1 : 0;
    if (!overrun) {
        side.misses = 0;
        side.bufferPercent = 0;
        side.processPercent = 0;
    }
}

// A second miss in a row raises the flag; a good block forgives.
void CountMiss(LoadSide& side, bool missed)
{
    if (!missed) {
        side.misses = 0;
        return;
    }
    if (++side.misses >= 2)
        side.overrun = 1;
}

int Percent(std::int64_t part, std::int64_t whole)
{
    return whole > 0 ? static_cast<int>(part * 100 / whole) : 100;
}

std::int64_t ElapsedSince(DWORD start)
{
    // Signed: a start in the future (a clock step) reads as negative.
    return static_cast<std::int32_t>(timeGetTime() - start);
}

int ProcessPercent(std::int64_t elapsed, std::int64_t windowMs)
{
    return windowMs > 0 ? Percent(std::clamp<std::int64_t>(elapsed, 0, windowMs), windowMs) : 0;
}

} // namespace

void SetOutputOverrun(BOOL overrun)
{
    SetOverrun(g_output, overrun);
}

BOOL IsOutputOverrun()
{
    return g_output.overrun != 0;
}

void SetInputOverrun(BOOL overrun)
{
    SetOverrun(g_input, overrun);
}

BOOL IsInputOverrun()
{
    return g_input.overrun != 0;
}

int GetBufferLoadPercent()
{
    return std::max(g_input.bufferPercent.load(), g_output.bufferPercent.load());
}

int GetProcessLoadPercent()
{
    return std::max(g_input.processPercent.load(), g_output.processPercent.load());
}

void MeasureAsioOutputLoad(DWORD start, int frames, DWORD rate)
{
    if (rate == 0)
        return;
    const std::int64_t elapsed = ElapsedSince(start);
    const std::int64_t window2 = static_cast<std::int64_t>(frames) * 2 * 1000 / rate;
    const std::int64_t window1 = static_cast<std::int64_t>(frames) * 1000 / rate;
    g_output.bufferPercent = window2 > 0 ? Percent(std::clamp<std::int64_t>(elapsed, 0, window2), window2) : 0;
    g_output.processPercent = ProcessPercent(elapsed, window1);
    CountMiss(g_output, elapsed < 0 || elapsed > window2);
}

void MeasureWaveOutLoad(DWORD start, std::int64_t playedFrames, std::int64_t capacityFrames,
                        std::int64_t sentFrames, int blockMs, bool allowSlowDevice)
{
    const std::int64_t free = capacityFrames + playedFrames - sentFrames;
    std::int64_t fill = std::min(capacityFrames, free);
    if (free < 0)
        fill = allowSlowDevice ? capacityFrames / 100 : capacityFrames;
    g_output.bufferPercent = Percent(fill, capacityFrames);
    g_output.processPercent = ProcessPercent(ElapsedSince(start), blockMs);
    // The device played all it had (it ran dry), or a strict device fell
    // behind by more than its queue.
    const bool missed = sentFrames > 0 && (playedFrames >= sentFrames ||
                                           (!allowSlowDevice && playedFrames + capacityFrames < sentFrames));
    CountMiss(g_output, missed);
}

void MeasureAsioInputLoad(DWORD start, std::int64_t fillDifference, std::int64_t capacity, int frames, DWORD rate)
{
    if (rate == 0)
        return;
    g_input.bufferPercent = capacity > 0 ? Percent(std::clamp<std::int64_t>(fillDifference, 0, capacity), capacity) : 0;
    g_input.processPercent = ProcessPercent(ElapsedSince(start), static_cast<std::int64_t>(frames) * 1000 / rate);
    CountMiss(g_input, fillDifference < 0 || fillDifference > capacity);
}

void MeasureWaveInLoad(DWORD start, int buffersWaiting, int bufferCount, int bufferMs)
{
    // Of the queue's time, what is recorded and not yet taken: the part
    // still with the device is the lag behind the live input.
    const std::int64_t queuedMs = static_cast<std::int64_t>(bufferCount) * bufferMs;
    const std::int64_t lagMs = static_cast<std::int64_t>(bufferCount - buffersWaiting) * bufferMs;
    g_input.bufferPercent = Percent(std::clamp<std::int64_t>(queuedMs - lagMs, 0, queuedMs), queuedMs);
    g_input.processPercent = ProcessPercent(ElapsedSince(start), bufferMs);
    // Every buffer filled and none left with the device.
    CountMiss(g_input, bufferCount > 0 && buffersWaiting >= bufferCount);
}
