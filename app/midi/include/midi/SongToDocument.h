// The first song rendered through the audio controller into a work file,
// held as a clipboard that a new document is made from.
#pragma once

#include "win32/types.h"

#include <string>

class CWaveOperationController;
class EditClipboard;

// The rates the song open dialog offers, by its choice (0, 1, 2); 11025 Hz
// for anything else.
DWORD SongRenderRate(int choice);

// 16-bit stereo at rate into a fresh work file, waiting until it is done.
// kOperationStarted with clip holding the whole file; otherwise the
// controller's result (its text from GetOperationErrorText) and no file left.
int RenderSongToClipboard(CWaveOperationController& controller, DWORD rate, EditClipboard* clip);
