// Services of other subsystems that the main frame creates, calls or asks
// about: the stand-ins say so, the folder readers are the real ones.
#pragma once

#include "pluginhostui/EffectProgramStore.h"
#include "win32/types.h"

class SongContainer;

// Stands in until MIDI song rendering exists: there are no MIDI events.
class TrackContainerClient {
public:
    TrackContainerClient() = default;
    ~TrackContainerClient() = default;
};

namespace TrackContainers {
// Stands in until MIDI song rendering exists: a container has no cursors yet.
inline void ResetTrackCursors(SongContainer*) {}
// Stands in until MIDI song rendering exists: there are no audio events.
inline void UpdateAudioEventPeaks(SongContainer*, LPCSTR, int, int, int) {}
// Stands in until MIDI song rendering exists: no synthesizer follows the
// system's settings yet.
inline void OnSettingChange(SongContainer*, int) {}
} // namespace TrackContainers

// The MIDI player's process-wide state; a finished rendering hands over its
// own. Stands in until MIDI song rendering exists: the song-recording flag only.
struct MidiPlayerState {
    BOOL songRecording = FALSE;
};
MidiPlayerState& TheMidiPlayerState();

// Stands in until CD writing exists: nothing is ever being burned.
inline BOOL IsCdBurnInProgress()
{
    return FALSE;
}
// Stands in until CD import exists: no disc is ever being ripped.
inline BOOL IsCdRipInProgress()
{
    return FALSE;
}

