#include "midi/PlaybackClock.h"

#include <algorithm>
#include <cmath>

void PlaybackClock::Start(int32_t tick, double milliseconds, int tempo, int percent)
{
    lastTick_ = anchorTick_ = tick;
    lastMs_ = anchorMs_ = milliseconds;
    tempo_ = tempo;
    percent_ = percent;
    Recompute();
}

void PlaybackClock::Recompute()
{
    const long long effective = std::clamp<long long>(static_cast<long long>(tempo_) * percent_ / 100, 1000, 100000);
    msPerTick_ = 12500.0 / static_cast<double>(effective);
    anchorTick_ = lastTick_;
    anchorMs_ = lastMs_;
}

void PlaybackClock::Reanchor(int32_t tick, double milliseconds, int tempo)
{
    Start(tick, milliseconds, tempo, percent_);
}

void PlaybackClock::SetScale(int percent)
{
    percent_ = percent;
    Recompute();
}

void PlaybackClock::SetTempo(int tempo)
{
    tempo_ = tempo;
    Recompute();
}

bool PlaybackClock::IsDue(int32_t tick)
{
    lastMs_ = anchorMs_ + std::max<int64_t>(0, static_cast<int64_t>(tick) - anchorTick_) * msPerTick_;
    lastTick_ = tick;
    return std::llround(lastMs_) < deadline;
}
