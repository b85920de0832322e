// Scrub playback (a short window after the cursor, looped and moved with
// the cursor), the recording pause and the return of the play cursor to the
// transport start, as requests to the audio controller.
#pragma once

#include <cstdint>

class CWaveOperationController;
class WaveEditorModel;
struct OutputDevice;

// 1 scrubbing; 0 busy, or refused (the controller's text told, idle).
int StartScrub(WaveEditorModel& model, CWaveOperationController& controller, const OutputDevice& output,
               int scrubMilliseconds);
// While this editor scrubs: the window moves to the cursor at once.
void UpdateScrubRange(WaveEditorModel& model, CWaveOperationController& controller, int scrubMilliseconds);
// Toggles the recording pause unless plain playback runs; true when toggled.
bool TogglePause(CWaveOperationController& controller);
// The transport start as the play and edit cursor; true when it moved.
bool MovePlayCursorToStart(WaveEditorModel& model);
