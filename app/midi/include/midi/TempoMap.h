// Song time: ticks to milliseconds and back over the tempo track, and the
// song position in milliseconds counted by measures.
#pragma once

#include <cstdint>

class TrackContainers;

inline constexpr int kDefaultTempo = 12000;

// The tempo of the last tempo record at or before tick (12000 without one);
// optionally the record's index.
int TempoAt(int32_t tick, TrackContainers& container, int* index = nullptr);
int32_t TicksToMilliseconds(int32_t fromTick, int32_t toTick, int percent, TrackContainers& container);
double TickSpanToMilliseconds(int32_t fromTick, int32_t toTick, int percent, TrackContainers& container);
int32_t MillisecondsToTicks(int32_t fromTick, int32_t milliseconds, int percent, TrackContainers& container);
double AddMillisecondsToTick(int32_t fromTick, double milliseconds, int percent, TrackContainers& container);

// Milliseconds of one measure (0-based index), measured with the player's measure length.
double MeasureDuration(int measureIndex, TrackContainers& container);
// Milliseconds from the song start to tick, which lies in the given 1-based measure.
double SongPositionToMilliseconds(int measure, int32_t tick, TrackContainers& container);
