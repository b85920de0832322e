// The beat grid of an editor: meter, tempo and the frame of measure 1 beat 1,
// and the conversions of frames into measure, beat and tick (1920 ticks a
// whole note).
#pragma once

#include <cstdint>

#include "win32/types.h"

// The tempo of the active editor's grid, BPM x 100, shared by the whole process.
std::uint16_t GetCurrentTempo();
void SetCurrentTempo(std::uint16_t tempo);

struct BeatInfo {
    std::uint32_t valid = 0;
    // High nibble beats per measure - 1, low nibble beat unit - 1 (0x33 = 4/4).
    std::uint8_t meter = 0x33;
    // BPM x 100.
    std::uint16_t tempo = 12000;
    std::int64_t origin = 0;

    // Makes the grid valid; the process-wide tempo follows it.
    void Set(std::uint8_t meterByte, std::uint16_t tempoValue, std::int64_t originFrame);
    // FALSE, outputs untouched, while no grid was set.
    BOOL Get(std::uint8_t* meterByte, std::uint16_t* tempoValue, std::int64_t* originFrame) const;

    int BeatsPerMeasure() const { return (meter >> 4) + 1; }
    int BeatUnit() const { return (meter & 0x0F) + 1; }
    int TicksPerBeat() const { return 1920 / BeatUnit(); }

    // Measure and beat count from 1; before the origin measures are -1, -2...
    // Whether or not the grid is valid. Any output may be null.
    void FrameToBeatPosition(int rate, std::int64_t frame, int* measure, int* beat, int* tick) const;
    // From frame a to frame b; returns the measures.
    int BeatDistance(int rate, std::int64_t a, std::int64_t b, int* measures, int* beats, int* ticks) const;
};

// The loop type the ACID property dialog opens with: the record's own, or for
// none one-shot (1) below 30 whole seconds and beat-mapped (3) from there.
int AcidDialogType(int recordType, std::int64_t lengthFrames, int rate);
