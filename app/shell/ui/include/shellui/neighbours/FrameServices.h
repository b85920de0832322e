// Services of other subsystems that the main frame creates, calls or asks
// about: the stand-ins say so, the folder readers are the real ones.
#pragma once

#include "pluginhostui/EffectProgramStore.h"
#include "win32/types.h"

class SongContainer;

// Stands in until the song's audio events are tied to the peak files: a
// finished peak file marks no audio event ready.
inline void UpdateSongAudioEventPeaks(SongContainer*, LPCSTR, int, int, int) {}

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

