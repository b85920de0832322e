// The player's clock: song ticks to milliseconds at the tempo in force,
// anchored at the last tempo change, against the deadline of the block
// being rendered.
#pragma once

#include <cstdint>

class PlaybackClock {
public:
    void Start(int32_t tick, double milliseconds, int tempo, int percent);
    void SetScale(int percent);
    // A jump in the song: tick now plays at milliseconds, at tempo, keeping the scale.
    void Reanchor(int32_t tick, double milliseconds, int tempo);
    // A tempo message: the new tempo runs from the tick last tested.
    void SetTempo(int tempo);
    // Whether an event at tick falls before the deadline; remembers its time.
    bool IsDue(int32_t tick);

    int32_t deadline = 0;
    double msPerTick() const { return msPerTick_; }
    // The time of the tick last tested, in milliseconds.
    double lastMilliseconds() const { return lastMs_; }

private:
    void Recompute();

    int percent_ = 100;
    int tempo_ = 12000;
    double msPerTick_ = 12500.0 / 12000;
    int32_t anchorTick_ = 0;
    double anchorMs_ = 0;
    int32_t lastTick_ = 0;
    double lastMs_ = 0;
};
