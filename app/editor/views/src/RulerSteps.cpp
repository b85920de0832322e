#include "editorviews/RulerSteps.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

struct StepRow {
    double seconds;
    int units;
};

constexpr StepRow kSteps[] = {
    {0.00001, 1000000}, {0.00002, 1000000}, {0.00005, 1000000}, {0.0001, 100000}, {0.0002, 100000},
    {0.0005, 100000},   {0.001, 10000},     {0.002, 10000},     {0.005, 10000},   {0.01, 1000},
    {0.02, 1000},       {0.05, 1000},       {0.1, 100},         {0.2, 100},       {0.5, 100},
    {1, 10},            {2, 10},            {5, 10},            {10, 1},          {15, 10},
    {20, 1},            {30, 1},            {60, 1},            {120, 1},         {300, 1},
    {600, 1},           {1200, 1},          {3000, 1},          {6000, 1},        {12000, 1},
    {30000, 1},         {60000, 1},         {120000, 1},        {300000, 1},      {600000, 1},
    {1200000, 1},       {3000000, 1},
};

constexpr double kLabelSteps[] = {50, 20, 10, 5, 2, 1, 0.5, 0.2, 0.1};

} // namespace

bool GetTimeRulerSteps(double framesPerPixel, std::uint32_t rate, TimeRulerSteps* steps)
{
    for (const StepRow& row : kSteps) {
        if (row.seconds * rate < framesPerPixel * 80)
            continue;
        const double u = row.units;
        steps->major = static_cast<int>(u * row.seconds + 0.1);
        steps->half = static_cast<int>(row.seconds * 0.5 * u + 0.1);
        steps->minor = static_cast<int>(row.seconds / 10 * u + 0.1);
        steps->units = row.units;
        return true;
    }
    return false;
}

SampleRulerSpacing SampleSpacingFor(double framesPerPixel)
{
    if (framesPerPixel >= 1)
        return {100, 50, 10};
    if (framesPerPixel >= 0.25)
        return {50, 10, 1};
    return {10, 5, 1};
}

double VerticalLabelStep(int level)
{
    return level >= 0 && level < 9 ? kLabelSteps[level] : 0;
}

std::vector<AmplitudeMark> AmplitudeMarks(const AmplitudeLanes& lanes, double step, int textHeight)
{
    std::vector<AmplitudeMark> marks;
    if (step <= 0)
        return marks;
    const int half = textHeight / 2;
    // The last labelled row of each lane, above and below its centre.
    int last[2][2] = {{INT_MIN, INT_MIN}, {INT_MIN, INT_MIN}};
    const auto add = [&](int lane, int y, double percent, int side) {
        int& previous = last[lane][side];
        const bool clear = previous == INT_MIN || std::abs(y - previous) >= textHeight;
        if (clear)
            previous = y;
        if (percent == 0)
            last[lane][1 - side] = y;
        marks.push_back({lane, y, percent, clear});
    };
    for (int i = 0; i * step <= 100 + 1e-9; ++i) {
        const double g = i * step;
        const int offset = static_cast<int>(g * lanes.fullScale / 100);
        for (int sign : {1, -1}) {
            if (i == 0 && sign < 0)
                break;
            const int side = sign > 0 ? 0 : 1;
            const int y = lanes.centre[0] - sign * offset;
            if (lanes.top + half < y && y < lanes.split - half)
                add(0, y, sign * g, side);
            if (lanes.channels != 2)
                continue;
            const int y2 = lanes.centre[1] - sign * offset;
            if (lanes.split + half < y2 && y2 <= lanes.bottom - half)
                add(1, y2, sign * g, side);
        }
    }
    return marks;
}

std::string AmplitudeLabelText(double percent, bool integerForm, bool decibels, const std::string& minusInfinity)
{
    char text[32];
    if (decibels) {
        if (percent == 0)
            return minusInfinity;
        std::snprintf(text, sizeof(text), "%.2f", 6 * std::log2(std::fabs(percent) / 100));
    } else if (integerForm) {
        std::snprintf(text, sizeof(text), "%4d", static_cast<int>(percent));
    } else {
        std::snprintf(text, sizeof(text), "%.1f", percent);
    }
    return text;
}

BeatGridSpec BeatGridFor(std::uint32_t rate, const BeatInfo& beats)
{
    const double bpm = beats.tempo / 100.0;
    const double framesPerBeat = bpm > 0 ? rate * 60.0 / bpm * 4.0 / beats.BeatUnit() : 0;
    return {framesPerBeat, beats.BeatsPerMeasure()};
}

void BeatName(std::int64_t i, int beatsPerBar, std::int64_t* bar, int* beat)
{
    if (i >= 0) {
        *bar = i / beatsPerBar + 1;
        *beat = static_cast<int>(i % beatsPerBar) + 1;
    } else {
        *bar = (i + 1) / beatsPerBar - 1;
        // A whole bar before the origin starts that bar: beat 1, not n + 1.
        const int rest = static_cast<int>(i % beatsPerBar);
        *beat = rest == 0 ? 1 : beatsPerBar + rest + 1;
    }
}
