#include "editor/CursorTimer.h"

#include "editor/TransportCommands.h"
#include "editor/WaveEditorModel.h"
#include "playback/WaveOperationController.h"
#include "resource_editor_model.h"

#include "winui/WinApp.h"

CursorTick TickCursorTimer(WaveEditorModel& model, const CWaveOperationController& controller,
                           bool bufferOverflowed)
{
    CursorTimerState& state = model.cursorTimer;
    CursorTick tick;
    if (bufferOverflowed && !state.overflowMessageShown) {
        state.overflowMessageShown = true;
        AfxMessageBox(IDS_RECORD_BUFFER_OVERFLOW, MB_OK | MB_ICONEXCLAMATION);
    }
    if (state.refreshCounter >= 10) {
        tick.refreshDisplays = true;
        state.refreshCounter = 0;
    }
    ++state.refreshCounter;
    tick.cursorMoved = UpdatePlayCursor(model, controller, false);

    CQVTNewImmWaveOperation* input = controller.GetRecordingOperation();
    if (state.recordingWatchdog != kWatchdogDone && input) {
        ++state.recordingWatchdog;
        if (state.recordingWatchdog >= kWatchdogTicks && controller.GetInputFramesReceived(input) == 0) {
            state.recordingWatchdog = kWatchdogDone;
            tick.stopRecording = true;
            AfxMessageBox(IDS_RECORD_DEVICE_SILENT, MB_OK | MB_ICONERROR);
        }
    }
    return tick;
}
