// The editor's transport requests to the audio controller: Play, Stop, the
// end-of-operation message, and the play cursor of the polled position. The
// window owns the cursor timer and draws; these keep the document side and
// the controller in step.
#pragma once

#include "editor/TransportPlan.h"
#include "win32/types.h"

#include <cstdint>

class CWaveOperationController;
class DocumentRecording;
class WaveEditorModel;

struct OutputDevice {
    int device = 0;
    DWORD rate = 44100;
    WORD bits = 16;
};

// 1 playing; 0 nothing to play, or refused (the controller's text told,
// no flag changed). jogValue: the jog dial's value, below 0 turning backwards.
int StartPlayback(WaveEditorModel& model, CWaveOperationController& controller, const PlaySettings& settings,
                  const OutputDevice& output, bool jog, double jogValue, HWND notifyWindow);

// The Stop command. 1: this editor's playback, scrub, preview or recording
// stopped (a recording is spliced in) and the cursor stands at the last play
// position; 0: nothing of this editor ran, so the caller stops the others.
int StopTransportRequest(WaveEditorModel& model, CWaveOperationController& controller, DocumentRecording* recording);

// The controller's end message (which: 0 output, 1 input; serial: its
// lParam). A message of an operation no longer in its slot is ignored.
void OnOperationEnd(WaveEditorModel& model, CWaveOperationController& controller, DocumentRecording* recording,
                    int which, LPARAM serial);

// Moves the play cursor (and the edit cursor) to the polled position, or
// with final to where a finished playback leaves it. True when it moved.
bool UpdatePlayCursor(WaveEditorModel& model, const CWaveOperationController& controller, bool final);
