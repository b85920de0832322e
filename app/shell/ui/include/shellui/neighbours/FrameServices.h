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

// Set by the CD recording and import dialogs while a disc is burnt or
// ripped; the frame's timers skip their periodic work then.
BOOL IsCdBurnInProgress();
BOOL IsCdRipInProgress();
void SetCdBurnInProgress(BOOL on);
void SetCdRipInProgress(BOOL on);

