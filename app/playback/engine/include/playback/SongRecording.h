// What the song recorder asks of the engine: a new recording track in the
// current song, in the input format the recording will have. The song
// subsystem registers the song containers; without them no track is added.
#pragma once

#include "playback/RegisteredService.h"

#include "win32/types.h"

#include <string>

// The record of a song track as the song containers add it.
struct SongTrackRecord {
    std::string name;
    DWORD rate = 0;
    WORD channels = 0;
    WORD bits = 0;
    DWORD attribute = 0;
    // Bit 0: a recording track.
    BYTE flags = 0;
};

inline constexpr DWORD kRecordingTrackAttribute = 0xFF0000;
inline constexpr BYTE kRecordingTrackFlag = 0x01;

class SongTrackContainers {
public:
    virtual ~SongTrackContainers() = default;
    // The application's second-song flag: the second container is the current one.
    virtual bool IsSecondSongSelected() const = 0;
    // Adds the track to the first (0) or second (1) container; the new
    // track's index, negative when it was not added.
    virtual int AddTrack(int container, const SongTrackRecord& track) = 0;
};

inline void SetSongTrackContainers(SongTrackContainers* containers)
{
    RegisteredService<SongTrackContainers>::Set(containers);
}
inline SongTrackContainers* GetSongTrackContainers()
{
    return RegisteredService<SongTrackContainers>::Get();
}

// Adds "Rec%05d" (the running recording number) at the input rate, channels
// and bits (32 become 24) with the recording flag to the current song, fills
// track with it and remembers the new index; the index, or -1 without songs
// or when the container refused it (the number is then not used up).
int AddRecordingTrack(SongTrackRecord* track);
// The index the last AddRecordingTrack gave; -1 before any.
int GetRecordingTrackIndex();

// The scale of the engine's unit-scaled positions.
double UnitScale();
