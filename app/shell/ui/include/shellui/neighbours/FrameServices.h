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

// Set by the CD recording and import dialogs while a disc is burnt or
// ripped; the frame's timers skip their periodic work then.
BOOL IsCdBurnInProgress();
BOOL IsCdRipInProgress();
void SetCdBurnInProgress(BOOL on);
void SetCdRipInProgress(BOOL on);

// "DirPath" folders of the settings file, each into 260 bytes; the program
// folder when unset ("BatchWrite" under it for the converted-batch folder).
void GetSongFileFolder(LPSTR buffer);
void GetWaveFileFolder(LPSTR buffer);
void GetBatchFileFolder(LPSTR buffer);
void GetBatchFolder(LPSTR buffer);
void GetBatchConvertedFolder(LPSTR buffer);
