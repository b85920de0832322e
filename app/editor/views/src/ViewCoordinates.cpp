#include "editorviews/ViewCoordinates.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Frames far past the view (a cursor at the largest frame) land beyond any
// pixel: saturate instead of converting out of range.
std::int64_t Truncate(double v)
{
    constexpr double kLimit = 9.2e18;
    if (!(v > -kLimit))
        return v < 0 ? std::numeric_limits<std::int64_t>::min() : 0;
    if (v >= kLimit)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(v);
}

std::int64_t RoundBy(double v, bool ceiling, bool rounding)
{
    if (ceiling)
        return Truncate(std::ceil(v));
    return Truncate(rounding ? v + 0.5 : v);
}

} // namespace

std::int64_t HorizontalMap::StepOf(double framesPerPixel)
{
    return std::max<std::int64_t>(1, Truncate(framesPerPixel));
}

std::int64_t HorizontalMap::FrameToX(std::int64_t a) const
{
    const double F = framesPerPixel;
    const std::int64_t f0 = firstFrame;
    if (zoom.active && zoom.start < a && f0 < zoom.end) {
        const std::int64_t d = std::min(a, zoom.end) - std::max(zoom.start, f0);
        return Truncate(static_cast<double>(a - f0 - d) / F + static_cast<double>(waveLeft)) +
               Truncate(static_cast<double>(d) / zoom.framesPerPixel);
    }
    return Truncate(static_cast<double>(a - f0) / F + static_cast<double>(waveLeft));
}

std::int64_t HorizontalMap::XToFrame(std::int64_t x, bool ceiling, bool rounding) const
{
    const double F = framesPerPixel;
    const std::int64_t f0 = firstFrame;
    std::int64_t a;
    const std::int64_t s = zoom.start, e = zoom.end;
    const double z = zoom.framesPerPixel;
    const std::int64_t m =
        zoom.active ? Truncate(static_cast<double>(s - f0) / (s < f0 ? z : F) + static_cast<double>(waveLeft)) : 0;
    if (zoom.active && f0 < e && x >= m) {
        const std::int64_t o = m + Truncate(static_cast<double>(e - s) / z);
        if (x <= o)
            a = s + RoundBy(static_cast<double>(x - m) * z, ceiling, rounding);
        else
            a = e + RoundBy(static_cast<double>(x - o) * F, ceiling, rounding);
    } else {
        a = RoundBy(static_cast<double>(x - waveLeft) * F + static_cast<double>(f0), ceiling, rounding);
    }
    return std::max<std::int64_t>(0, a);
}

std::int64_t HorizontalMap::FrameToScrollPos(std::int64_t a) const
{
    const std::int64_t step = Step();
    if (zoom.active && zoom.start < a) {
        const std::int64_t s = zoom.start, e = zoom.end;
        const std::int64_t step2 = StepOf(zoom.framesPerPixel);
        if (e < a)
            return s / step + (e - s) / step2 + (a - e) / step;
        return s / step + (a - s) / step2;
    }
    return a / step;
}

std::int64_t HorizontalMap::ScrollPosToFrame(std::int64_t p) const
{
    const std::int64_t step = Step();
    if (zoom.active && zoom.start < p * step) {
        const std::int64_t s = zoom.start, e = zoom.end;
        const std::int64_t step2 = StepOf(zoom.framesPerPixel);
        const std::int64_t q = s / step + (e - s) / step2;
        if (p > q)
            return e + step * (p - q);
        return s + step2 * (p - s / step);
    }
    return p * step;
}
