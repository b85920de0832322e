// The arithmetic of the rulers: the time ruler's step for a zoom, the
// sample ruler's spacing, the amplitude labels' step and text, and where
// the beats of a tempo grid fall and what they are called.
#pragma once

#include "editor/BeatGrid.h"

#include <cstdint>
#include <string>
#include <vector>

struct TimeRulerSteps {
    int major = 0, half = 0, minor = 0, units = 0; // units: ticks per second
};
// The smallest step at least 80 pixels wide; false when none is.
bool GetTimeRulerSteps(double framesPerPixel, std::uint32_t rate, TimeRulerSteps* steps);

struct SampleRulerSpacing {
    int major, half, minor;
};
SampleRulerSpacing SampleSpacingFor(double framesPerPixel);

// Percent between labels by vertical zoom level (0 .. 8); 0 beyond.
double VerticalLabelStep(int level);

// "%4d" or "%.1f" in percent; "%.2f" of 6 x log2(|v| / 100) in decibels,
// the minus-infinity text at 0.
std::string AmplitudeLabelText(double percent, bool integerForm, bool decibels, const std::string& minusInfinity);

// One amplitude mark of a lane: its row and level; `labelled` when its text
// keeps a text height clear of the last text drawn outward from the centre
// (short lanes would otherwise print labels over each other; the tick stays).
struct AmplitudeMark {
    int lane;
    int y;
    double percent;
    bool labelled;
};
struct AmplitudeLanes {
    int centre[2];       // each lane's zero row
    int top, split, bottom; // the wave's top, the row between two lanes, its bottom
    int channels;
    int fullScale;       // pixels from a lane's centre to 100 %
};
// The marks from 0 outward in steps of `step` percent, inside their lanes.
std::vector<AmplitudeMark> AmplitudeMarks(const AmplitudeLanes& lanes, double step, int textHeight);

struct BeatGridSpec {
    double framesPerBeat;
    int beatsPerBar;
};
BeatGridSpec BeatGridFor(std::uint32_t rate, const BeatInfo& beats);

// Bar and beat of beat i counted from the origin: bars before it are -1, -2, ...
void BeatName(std::int64_t i, int beatsPerBar, std::int64_t* bar, int* beat);
