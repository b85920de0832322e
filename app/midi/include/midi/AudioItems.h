// The layout of an audio item (the region an audio event plays) and the
// ends of the audio and item tracks in song time.
#pragma once

#include <cstdint>

class TrackCursor;

namespace AudioItem {
inline constexpr int kRate = 0;
inline constexpr int kChannels = 4;
inline constexpr int kBits = 6;
inline constexpr int kStart = 8;
inline constexpr int kEnd = 12;
inline constexpr int kAttribute = 16;
inline constexpr int kName = 20;
inline constexpr int kPath = 52;
} // namespace AudioItem

// Peaks-ready bit of an audio event's flags (byte 7).
inline constexpr uint8_t kAudioPeaksReady = 0x02;

// Where the last audio event's region ends (at the memory cache's rate);
// the end marker's tick without an audio event or a memory cache.
int32_t AudioTrackEndTick(TrackCursor& cursor);
// The later of the last 0xEA item's end and the last 0xEB item's end; the
// end marker's tick without either.
int32_t ItemTrackEndTick(TrackCursor& cursor);
