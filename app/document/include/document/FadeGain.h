// The gain curve shared by the document writer and range export.
#pragma once

#include <cstdint>

// Gain in percent at frame index of count frames: 100 x^(1/curve) with
// x = index / count (fade in) or (count - index) / count (fade out); with
// both levels given (not -1) it runs from level to level:
// |endLevel - startLevel| x gain / 100 + startLevel (fade in) or + endLevel
// (fade out). A curve of 0 gives constantGain.
double FadeGainPercent(std::int64_t index, std::int64_t count, double curve, bool fadeOut, int startLevel, int endLevel,
                       double constantGain);
