// The arithmetic of the editor's transport, free of the audio controller:
// what range a Play asks for, the levels word by the selected channel, the
// playback document that loops a selection from the cursor, the scrub
// window, and where the play cursor stands for a polled source position.
#pragma once

#include <cstdint>
#include <limits>

class WaveEditorModel;

inline constexpr std::int64_t kPlayToEnd = std::numeric_limits<std::int64_t>::max();
// Right level in the high 16 bits, left in the low; 204 is unity.
inline constexpr std::uint32_t kLevelsBoth = 0x00CC00CC;
inline constexpr std::uint32_t kLevelsLeftOnly = 0x000000CC;
inline constexpr std::uint32_t kLevelsRightOnly = 0x00CC0000;

struct PlaySettings {
    bool selectLoopPlay = true;  // "SelectLoopPlay"
    bool selectStartPlay = true; // "SelectStartPlay"
};

struct PlayPlan {
    bool play = false;       // false: nothing to play
    bool fromCursor = false; // through the playback document
    bool loop = false;
    std::int64_t start = 0;
    std::int64_t end = kPlayToEnd;
    std::int64_t transportStart = 0;
    int passCount = 1; // 0 loops until stopped
    std::uint32_t levels = kLevelsBoth;
};

// Play's range from the selection, the play range and the cursor; with
// fromCursor the playback document is built and the range covers it.
// jogBackwards: a reverse jog may start at the document end.
PlayPlan PlanPlayback(WaveEditorModel& model, const PlaySettings& settings, bool jog, bool jogBackwards);

// The selection from the cursor to its end, then (looping) from its start
// to the cursor, as a two-channel playback document. False without a selection.
bool BuildPlaybackDocument(WaveEditorModel& model, bool loop);

// The play cursor for the controller's polled position (source frames
// played, or the input position while recording). rangeStart: the running
// output range's start, -1 when the controller reports none.
std::int64_t PlayCursorFor(const WaveEditorModel& model, std::int64_t polled, std::int64_t rangeStart, bool recording,
                           bool final);

// Scrub window length: rate x milliseconds / 1000, rounded.
std::int64_t ScrubWindowFrames(std::uint32_t rate, int milliseconds);
