// Zoom limits and steps of a waveform pane, and where its two scroll bars go
// for each scroll code: plain arithmetic the pane applies to itself.
#pragma once

#include <cstdint>

inline constexpr double kMinFramesPerPixel = 1.0 / 64.0;
inline constexpr std::int32_t kMaxVerticalFactor = 128;
// Private vertical scroll codes: up and down by an amount (wheel and drag).
inline constexpr unsigned kScrollUpBy = 90;
inline constexpr unsigned kScrollDownBy = 91;

// The widest zoom of a document: the largest power of two not above
// length / 200 (limited to 2^32 - 1), at least 1.
std::int64_t MaxFramesPerPixelFor(std::int64_t lengthFrames);

// Keeps F at most the maximum; an empty document with a maximum below 1024
// gets 1024. Returns F.
double ClampZoomToMaximum(double& framesPerPixel, std::int64_t& maxFramesPerPixel, std::int64_t lengthFrames);

struct ZoomStep {
    bool changed = false; // F moved
    bool more = false;    // a further step the same way is possible
};
ZoomStep ZoomOutStep(double& framesPerPixel, std::int64_t maxFramesPerPixel);
// Refused when the display length would pass 2^63 pixels.
ZoomStep ZoomInStep(double& framesPerPixel, std::int64_t displayLength);

struct FittedZoom {
    double framesPerPixel;
    std::int64_t maxFramesPerPixel;
};
// The zoom that shows the document in a wave area waveWidth pixels wide.
FittedZoom FitZoomToWidth(std::int64_t waveWidth, std::int64_t lengthFrames, bool hasFile);

struct VerticalZoom {
    std::int32_t factor = 1; // 1 .. 128
    std::int32_t level = 0;  // 0 .. 128, one per step
    std::int32_t offset = 0; // the vertical bar's position in pixels
    // TRUE while a further step is possible.
    bool ZoomIn();
    bool ZoomOut();
};

// The vertical bar runs -bound .. +bound.
std::int32_t VerticalScrollBound(std::int32_t factor, std::int32_t waveHeight, int channels);

// The horizontal bar's new position for a scroll code, and whether the pane
// redraws (the position changed, or SB_LEFT, SB_RIGHT or SB_ENDSCROLL).
struct ScrollTarget {
    std::int64_t position;
    bool update;
};
ScrollTarget HorizontalScrollTarget(unsigned code, std::int64_t position, std::int64_t minimum,
                                    std::int64_t maximum, std::int64_t trackPosition, double framesPerPixel);
ScrollTarget VerticalScrollTarget(unsigned code, std::int64_t amount, std::int64_t position, std::int64_t minimum,
                                  std::int64_t maximum, std::int64_t trackPosition);

// The vertical geometry of the lanes' amplitude mapping.
struct AmplitudeMap {
    std::int32_t waveTop = 0;
    std::int32_t waveHeight = 0;
    int channels = 1;
    std::int32_t barMin = 0; // the vertical bar's range and position
    std::int32_t barMax = 0;
    std::int32_t barPos = 0;

    // Offset of y from the centre of the (unscrolled) lane under it.
    std::int32_t YToLaneOffset(std::int32_t y) const;
    std::int32_t AmplitudeToPixels(double fraction, bool ceiling, bool rounding) const;
    double YToAmplitude(std::int32_t y) const;
    // The bar position that puts the amplitude under y.
    std::int32_t PositionKeepingAmplitude(double fraction, std::int32_t y) const;

private:
    std::int32_t LaneTop(std::int32_t y) const;
    std::int32_t PixelsOfFullScale() const;
};
