#include "editorviews/ViewZoom.h"

#include "winui/WinMessages.h"

#include <algorithm>
#include <cmath>

std::int64_t MaxFramesPerPixelFor(std::int64_t lengthFrames)
{
    const std::int64_t cap = std::min<std::int64_t>(std::max<std::int64_t>(lengthFrames / 200, 0), 4294967295LL);
    std::int64_t maximum = 1;
    while (maximum * 2 <= cap)
        maximum *= 2;
    return maximum;
}

double ClampZoomToMaximum(double& framesPerPixel, std::int64_t& maxFramesPerPixel, std::int64_t lengthFrames)
{
    if (framesPerPixel > static_cast<double>(maxFramesPerPixel)) {
        if (lengthFrames == 0 && maxFramesPerPixel < 1024)
            maxFramesPerPixel = 1024;
        framesPerPixel = static_cast<double>(maxFramesPerPixel);
    }
    return framesPerPixel;
}

ZoomStep ZoomOutStep(double& framesPerPixel, std::int64_t maxFramesPerPixel)
{
    if (static_cast<double>(maxFramesPerPixel) < 2 * framesPerPixel)
        return {};
    framesPerPixel *= 2;
    return {true, static_cast<double>(maxFramesPerPixel) >= 2 * framesPerPixel};
}

ZoomStep ZoomInStep(double& framesPerPixel, std::int64_t displayLength)
{
    if (framesPerPixel <= kMinFramesPerPixel)
        return {};
    const double finer = std::max(framesPerPixel / 2, kMinFramesPerPixel);
    if (static_cast<double>(displayLength) / finer + 1 > 9223372036854775808.0)
        return {};
    framesPerPixel = finer;
    return {true, framesPerPixel != kMinFramesPerPixel};
}

FittedZoom FitZoomToWidth(std::int64_t waveWidth, std::int64_t lengthFrames, bool hasFile)
{
    const std::int64_t cap = std::min<std::int64_t>(std::max<std::int64_t>(lengthFrames / 200, 0), 4294967295LL);
    std::int64_t fitted = 1;
    std::int64_t tried = 1;
    for (std::int64_t e = 1;; e *= 2) {
        // 1 doubles as "nothing chosen yet", so a document that fits at 1
        // ends at 2 when the maximum allows it.
        if (fitted == 1 && lengthFrames < waveWidth * e)
            fitted = e;
        tried = e;
        if (e * 2 > cap)
            break;
    }
    if (fitted == 1 && tried != 1)
        fitted = tried;
    if (!hasFile && tried == 1)
        fitted = tried = 1024;
    return {static_cast<double>(fitted), tried};
}

bool VerticalZoom::ZoomIn()
{
    level = std::clamp(level + 1, 0, 128);
    if (factor * 2 <= kMaxVerticalFactor) {
        factor *= 2;
        offset *= 2;
    } else {
        factor = kMaxVerticalFactor;
    }
    return factor != kMaxVerticalFactor;
}

bool VerticalZoom::ZoomOut()
{
    level = std::clamp(level - 1, 0, 128);
    if (factor / 2 > 0) {
        factor /= 2;
        offset /= 2;
    } else {
        factor = 1;
    }
    return factor != 1;
}

std::int32_t VerticalScrollBound(std::int32_t factor, std::int32_t waveHeight, int channels)
{
    const std::int32_t even = waveHeight / 2 * 2;
    return (factor - 1) * even / (channels == 2 ? 2 : 1) / 2;
}

ScrollTarget HorizontalScrollTarget(unsigned code, std::int64_t position, std::int64_t minimum,
                                    std::int64_t maximum, std::int64_t trackPosition, double framesPerPixel)
{
    position = std::max<std::int64_t>(position, 0);
    minimum = std::max<std::int64_t>(minimum, 0);
    maximum = std::max<std::int64_t>(maximum, 0);
    trackPosition = std::max<std::int64_t>(trackPosition, 0);
    // A page is 100 pixels: 100 units above 1 frame per pixel, fewer frames below.
    const std::int64_t page =
        framesPerPixel >= 1 ? 100 : std::max<std::int64_t>(1, static_cast<std::int64_t>(100 * framesPerPixel));
    std::int64_t next = position;
    switch (code) {
    case SB_LINELEFT: next = std::max(position - 1, minimum); break;
    case SB_LINERIGHT: next = std::min(position + 1, maximum); break;
    case SB_PAGELEFT: next = std::max(position - page, minimum); break;
    case SB_PAGERIGHT: next = std::min(position + page, maximum); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = trackPosition; break;
    case SB_LEFT: next = minimum; break;
    case SB_RIGHT: next = maximum; break;
    default: break;
    }
    next = std::max<std::int64_t>(next, 0);
    const bool forced = code == SB_LEFT || code == SB_RIGHT || code == SB_ENDSCROLL;
    return {next, forced || next != position};
}

ScrollTarget VerticalScrollTarget(unsigned code, std::int64_t amount, std::int64_t position, std::int64_t minimum,
                                  std::int64_t maximum, std::int64_t trackPosition)
{
    std::int64_t next = position;
    switch (code) {
    case SB_LINEUP: next = position - 1; break;
    case SB_LINEDOWN: next = position + 1; break;
    case SB_PAGEUP: next = position - 10; break;
    case SB_PAGEDOWN: next = position + 10; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = trackPosition; break;
    case SB_TOP: next = minimum; break;
    case SB_BOTTOM: next = maximum; break;
    case kScrollUpBy: next = position - amount; break;
    case kScrollDownBy: next = position + amount; break;
    default: break;
    }
    next = std::clamp(next, minimum, std::max(minimum, maximum));
    const bool forced = code == SB_TOP || code == SB_BOTTOM;
    return {next, forced || next != position};
}

std::int32_t AmplitudeMap::LaneTop(std::int32_t y) const
{
    if (channels == 2 && y >= waveTop + waveHeight / 2)
        return waveTop + waveHeight / 2;
    return waveTop;
}

std::int32_t AmplitudeMap::PixelsOfFullScale() const
{
    return (waveHeight + barMax - barMin) / std::max(channels, 1) / 2;
}

std::int32_t AmplitudeMap::YToLaneOffset(std::int32_t y) const
{
    return y - waveHeight / std::max(channels, 1) / 2 - LaneTop(y);
}

std::int32_t AmplitudeMap::AmplitudeToPixels(double fraction, bool ceiling, bool rounding) const
{
    const double v = PixelsOfFullScale() * fraction;
    if (ceiling)
        return static_cast<std::int32_t>(std::ceil(v));
    if (rounding)
        return static_cast<std::int32_t>(std::floor(v + 0.5));
    return static_cast<std::int32_t>(v);
}

double AmplitudeMap::YToAmplitude(std::int32_t y) const
{
    const std::int32_t p = PixelsOfFullScale();
    if (p == 0)
        return 0.0;
    return static_cast<double>(barPos + y - waveHeight / std::max(channels, 1) / 2 - LaneTop(y)) / p;
}

std::int32_t AmplitudeMap::PositionKeepingAmplitude(double fraction, std::int32_t y) const
{
    return AmplitudeToPixels(fraction, false, false) - YToLaneOffset(y);
}
