// The document-level commands of a wave editor: a new empty document, one
// made from a clipboard, Insert Audio File and Change Audio Format. Each
// ends with an undo record.
#pragma once

#include "win32/types.h"

#include <cstdint>

class CWaveOperationController;
class EditClipboard;
class WaveEditorModel;

struct NewDocumentFormat {
    DWORD rate = 44100;
    WORD bits = 16;
    WORD channels = 2;
    // A DSD bit rate makes a native DSD document (stereo, 16-bit PCM at 44.1
    // or 48 kHz beside it); 0 a PCM one.
    DWORD dsdRate = 0;
};

// A DSD document pauses the controller's input monitoring, which follows the
// active document's format, while the format is set.
void NewDocument(WaveEditorModel& model, const NewDocumentFormat& format, CWaveOperationController* monitor = nullptr);
void NewFromClipboard(WaveEditorModel& model, const EditClipboard& clip);

// At the cursor, in the selection's channels; a PCM WAVE used in place
// brings its markers. Nothing changes (no undo record, no marker moves)
// when the file is refused or does not fit. 1 inserted.
int InsertAudioFile(WaveEditorModel& model, const char* path);

// The clipboard mixed into the document from the cursor over its length,
// at the fader levels leftLevel and rightLevel (204 unity), rendered through
// the audio controller and spliced in the selection's channels; the
// clipboard's markers join at the cursor when both channels are edited.
// 1 merged, 2 cancelled, 0 refused or failed (told); only 1 changes anything.
// With the envelope edit flag set it leaves the audio alone (0).
int MergeClipboard(WaveEditorModel& model, CWaveOperationController& controller, const EditClipboard& clip,
                   int leftLevel, int rightLevel);

// The whole document rendered into a work file of the new format through
// the audio controller; markers scale with the length. 1 done, 2 cancelled,
// 0 failed (told).
int ChangeAudioFormat(WaveEditorModel& model, CWaveOperationController& controller, WORD channels, DWORD rate,
                      WORD bits);
