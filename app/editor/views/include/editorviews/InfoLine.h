// The information line under the edit window: format, length, cursor, zoom,
// selection, beat settings, the selection-zoom range and the recording
// position, in time, sample or beat units.
#pragma once

#include "editor/BeatGrid.h"

#include <cstdint>
#include <string>

struct InfoLineState {
    std::int64_t length = 0;
    std::uint32_t rate = 44100;
    int bits = 16;
    int channels = 1;
    bool dsd = false;
    std::uint32_t dsdRateDiv16 = 0; // the document's DSD rate / 16
    std::int64_t selectionStart = -1;
    std::int64_t selectionEnd = -1;
    std::int64_t cursor = 0;
    double framesPerPixel = 1;
    BeatInfo beats;
    bool hasZoom = false;
    std::int64_t zoomStart = -1;
    std::int64_t zoomEnd = -1;
    double zoomFramesPerPixel = 1;
    bool recording = false;
    std::int64_t recordedFrames = 0;
};

enum class InfoUnit { Time, Samples, Beats };

struct InfoLineTexts {
    std::string main;
    std::string zoom;      // empty unless a selection zoom is shown
    std::string recording; // empty unless recording

    bool operator==(const InfoLineTexts&) const = default;
};

InfoLineTexts BuildInfoLine(const InfoLineState& state, InfoUnit unit);
