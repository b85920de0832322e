#include "editorviews/PaneLayout.h"

#include <algorithm>
#include <cmath>

PaneLayout LayOutPane(const RECT& client, int verticalBarWidth, int horizontalBarHeight, int charHeight,
                      int rulerWidth, int channels, int verticalOffset)
{
    PaneLayout out;
    RECT r = client;
    r.right -= verticalBarWidth;
    r.bottom -= horizontalBarHeight;
    out.timeRuler = r;
    out.timeRuler.bottom = 3 * charHeight;
    out.amplitudeRuler = r;
    out.amplitudeRuler.right = rulerWidth;
    out.wave = r;
    out.wave.top = std::max(r.top, out.timeRuler.bottom);
    out.wave.left = std::max(r.left, static_cast<LONG>(rulerWidth));
    const std::int32_t top = out.wave.top;
    const std::int32_t bottom = out.wave.bottom;
    const std::int32_t h = bottom - top;
    if (channels == 2) {
        out.laneSplitY = top + h / 2;
        out.laneCentreY[0] = top + h / 4 - verticalOffset;
        out.laneCentreY[1] = bottom - h / 4 - verticalOffset;
    } else {
        out.laneSplitY = bottom;
        out.laneCentreY[0] = top + h / 2 - verticalOffset;
        out.laneCentreY[1] = out.laneCentreY[0];
    }
    return out;
}

LaneMetrics LaneMetrics::From(const PaneLayout& layout, int laneMargin, int verticalFactor, int channels)
{
    LaneMetrics m;
    m.wave = layout.wave;
    m.laneSplitY = layout.laneSplitY;
    m.laneCentreY[0] = layout.laneCentreY[0];
    m.laneCentreY[1] = layout.laneCentreY[1];
    m.laneMargin = laneMargin;
    m.verticalFactor = verticalFactor;
    m.channels = channels;
    return m;
}

namespace {

ColumnSpan ClampToLane(const LaneMetrics& m, int lane, std::int32_t top, std::int32_t bottom)
{
    const std::int32_t low = lane == 0 ? m.wave.top + m.laneMargin : m.laneSplitY;
    const std::int32_t high = lane == 0 ? m.laneSplitY : m.wave.bottom - m.laneMargin;
    top = std::clamp(top, low, std::max(low, high));
    bottom = std::clamp(bottom, low, std::max(low, high));
    if (top == bottom)
        ++bottom;
    return {top, bottom};
}

int Weight(const LaneMetrics& m)
{
    return m.channels == 2 ? 4 : 2;
}

} // namespace

ColumnSpan JoinedPeakColumn(const LaneMetrics& m, int lane, int maximum, int minimum)
{
    const std::int64_t h = m.wave.bottom - m.wave.top;
    const std::int64_t p = (h / 2 * 2) * m.verticalFactor - static_cast<std::int64_t>(m.laneMargin) * Weight(m);
    const int shift = m.channels == 2 ? 17 : 16;
    const std::int32_t centre = m.laneCentreY[lane];
    const auto offset = [&](int v) { return static_cast<std::int32_t>((static_cast<std::int64_t>(v) * p) >> shift); };
    return ClampToLane(m, lane, centre - offset(maximum), centre - offset(minimum));
}

ColumnSpan PlainPeakColumn(const LaneMetrics& m, int lane, int maximum, int minimum)
{
    const double h = m.wave.bottom - m.wave.top;
    const int k = Weight(m);
    const auto offset = [&](int v) {
        return static_cast<std::int32_t>(std::floor((h - m.laneMargin * k) * v / k * m.verticalFactor / 32768.0));
    };
    const std::int32_t centre = m.laneCentreY[lane];
    return ClampToLane(m, lane, centre - offset(maximum), centre - offset(minimum));
}

std::int32_t SamplePointY(const LaneMetrics& m, int lane, int value)
{
    const std::int32_t h = m.wave.bottom - m.wave.top;
    const float scale = static_cast<float>(h / 2 * 2) / static_cast<float>(Weight(m)) * static_cast<float>(m.verticalFactor) -
                        static_cast<float>(m.laneMargin);
    const float v = static_cast<float>(value) / (value <= 0 ? 32768.0f : 32767.0f) * scale;
    return m.laneCentreY[lane] - static_cast<std::int32_t>(std::round(v));
}
