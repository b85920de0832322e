// Where the parts of a waveform pane lie: the time ruler across the top (3
// character heights), the amplitude ruler down the left (8 character widths),
// the wave area with one lane (mono) or two split at half height (stereo),
// and how a lane's values become pixel rows.
#pragma once

#include "winui/WinTypes.h"

#include <cstdint>

struct PaneLayout {
    RECT timeRuler{};
    RECT amplitudeRuler{};
    RECT wave{};
    std::int32_t laneSplitY = 0;
    std::int32_t laneCentreY[2] = {0, 0};
};

// client: the pane's client rectangle; the scroll bars take the right and
// bottom edges.
PaneLayout LayOutPane(const RECT& client, int verticalBarWidth, int horizontalBarHeight, int charHeight,
                      int rulerWidth, int channels, int verticalOffset);

// The lane geometry the waveform drawing needs.
struct LaneMetrics {
    RECT wave{};
    std::int32_t laneSplitY = 0;
    std::int32_t laneCentreY[2] = {0, 0};
    std::int32_t laneMargin = 0;
    std::int32_t verticalFactor = 1;
    int channels = 1;

    static LaneMetrics From(const PaneLayout& layout, int laneMargin, int verticalFactor, int channels);
};

struct ColumnSpan {
    std::int32_t top;
    std::int32_t bottom; // exclusive, at least top + 1
};

// A column of a file segment: the 16-bit scale shifted, rounding down.
ColumnSpan JoinedPeakColumn(const LaneMetrics& m, int lane, int maximum, int minimum);
// A column drawn from values (silence): the same scale in double.
ColumnSpan PlainPeakColumn(const LaneMetrics& m, int lane, int maximum, int minimum);
// The y of one sample value in a lane, rounded half away from zero.
std::int32_t SamplePointY(const LaneMetrics& m, int lane, int value);
