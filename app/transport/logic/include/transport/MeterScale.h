// The level meter's scale: -68 dB at the left edge to +6 dB at 840 pixels.
#pragma once

constexpr int kMeterWidth = 840;
constexpr double kMeterPixelsPerDb = 11.35135135135135;
constexpr double kLnToDb = 8.685889638065037;

// Lit pixels for a linear level (1.0 full scale); levels past the right
// edge (over +6 dB) stay at the meter's width.
int MeterWidthForLevel(double level);
// Left edge of the 4-pixel peak mark for a peak's width; -1 when no mark shows.
int PeakMarkLeft(int width);
