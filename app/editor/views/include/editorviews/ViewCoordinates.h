// The horizontal coordinates of a waveform pane: document frames to client x
// and to positions of the horizontal scroll bar and back, bent by the frame's
// selection zoom (a range shown at a scale of its own). Plain arithmetic, so
// the rulers, the waveform, the cursor and the mouse code agree on where a
// frame lies.
#pragma once

#include <cstdint>

// The stretch of the document a pane shows at its own frames per pixel.
struct SelectionZoomRange {
    bool active = false; // the pane shows it at its scale (else every map is plain)
    std::int64_t start = -1;
    std::int64_t end = -1;
    double framesPerPixel = 1.0;
};

struct HorizontalMap {
    double framesPerPixel = 4096.0; // F
    std::int64_t firstFrame = 0;    // f0, at the wave area's left edge
    std::int64_t waveLeft = 0;      // X0
    SelectionZoomRange zoom;

    std::int64_t FrameToX(std::int64_t frame) const;
    // Never negative.
    std::int64_t XToFrame(std::int64_t x, bool ceiling, bool rounding) const;
    std::int64_t FrameToScrollPos(std::int64_t frame) const;
    std::int64_t ScrollPosToFrame(std::int64_t position) const;

    // Frames per scroll unit: one pixel above 1 frame per pixel, else one frame.
    std::int64_t Step() const { return StepOf(framesPerPixel); }
    static std::int64_t StepOf(double framesPerPixel);
};
