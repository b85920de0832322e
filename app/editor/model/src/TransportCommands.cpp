#include "editor/TransportCommands.h"

#include "editor/MixerStateLink.h"
#include "editor/RecordCommands.h"
#include "editor/WaveEditorModel.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/DeviceSettings.h"
#include "resource_editor_model.h"

#include "VxWaveCore/FormatRecord.h"
#include "winui/WinApp.h"

namespace {

bool RecordingRuns(const CWaveOperationController& controller)
{
    return controller.GetRecordingOperation() != nullptr;
}

// The flags of a finished transport, the edit cursor left at the play cursor.
void EndTransport(WaveEditorModel& model, bool moveCursor)
{
    model.transportRunning = false;
    model.recording = false;
    model.scrubbing = false;
    if (moveCursor) {
        if (model.playCursor >= 0)
            model.SetCursorFrame(model.playCursor);
        model.playCursor = -1;
    }
}

} // namespace

int StartPlayback(WaveEditorModel& model, CWaveOperationController& controller, const PlaySettings& settings,
                  const OutputDevice& output, bool jog, double jogValue, HWND notifyWindow)
{
    if (model.nativeDsd && !IsAsioOutputSelected()) {
        // Native DSD output needs the low-latency driver, which takes the one-bit samples.
        AfxMessageBox(IDS_PLAY_DSD_NEEDS_NATIVE_DRIVER, MB_OK | MB_ICONERROR);
        return 0;
    }
    if (controller.IsAudioBusy())
        return 0;
    const PlayPlan plan = PlanPlayback(model, settings, jog, jogValue < 0.0);
    if (!plan.play)
        return 0;
    const CQVTWAVEFORMATEX format(2, output.rate, output.bits, 0);
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.document = plan.fromCursor ? &model.PlaybackDocument() : &model.Document();
    request.rangeStart = plan.start;
    request.rangeEnd = plan.end;
    request.playEnd = kOpenEnd;
    request.loopCount = plan.passCount;
    request.deviceIndex = output.device;
    request.format = &format;
    request.notifyWindow = notifyWindow;
    request.levels = plan.levels;
    request.checkSpaceFirst = 1;
    request.dsdChannels = 2;
    const int result = controller.StartOutputOperation(&request, 1);
    if (result < 1) {
        model.playbackDocumentBuilt = false;
        char text[200] = {};
        controller.GetOperationErrorText(result, text, sizeof text);
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return 0;
    }
    model.transportRunning = true;
    model.transportStart = plan.transportStart;
    model.cursorTimer.overflowMessageShown = false;
    model.stoppedByUser = false;
    model.playCursor = -1;
    controller.SetRecordPause(FALSE);
    return 1;
}

int StopTransportRequest(WaveEditorModel& model, CWaveOperationController& controller, DocumentRecording* recording)
{
    model.stoppedByUser = true;
    const bool ours = model.transportRunning || model.scrubbing || model.previewing;
    if (ours)
        UpdatePlayCursor(model, controller, false);
    int stopped = 0;
    if (RecordingRuns(controller) && model.transportRunning && recording && recording->IsRecording()) {
        recording->Stop(model, controller);
        stopped = 1;
    } else if (controller.IsAudioBusy() && ours) {
        controller.StopOutputOperation(TRUE);
        stopped = 1;
    }
    if (ours)
        EndTransport(model, true);
    if (stopped)
        CaptureMixerState(model);
    controller.SetRecordPause(FALSE);
    model.playbackDocumentBuilt = false;
    return stopped;
}

void OnOperationEnd(WaveEditorModel& model, CWaveOperationController& controller, DocumentRecording* recording,
                    int which, LPARAM serial)
{
    const int slot = which == 0 ? kOutputSlot : kInputSlot;
    if ((which != 0 && which != 1) || !controller.IsCurrentOperation(slot, serial))
        return;
    if (!model.stoppedByUser)
        UpdatePlayCursor(model, controller, which == 0);
    int writeOk = 0;
    controller.StopOperationAndReport(which == 0 ? 0 : 1, slot, &writeOk);
    if (recording && recording->IsRecording()) {
        // The input stops before its buffer is read.
        if (RecordingRuns(controller))
            recording->Stop(model, controller);
        else
            recording->Finish(model, controller);
    }
    EndTransport(model, !model.stoppedByUser);
    if (which == 0)
        model.playbackDocumentBuilt = false;
    CaptureMixerState(model);
}

bool UpdatePlayCursor(WaveEditorModel& model, const CWaveOperationController& controller, bool final)
{
    const bool recording = RecordingRuns(controller);
    std::int64_t rangeStart = -1;
    std::int64_t rangeEnd = -1;
    if (!controller.GetPlayRange(&rangeStart, &rangeEnd))
        rangeStart = -1;
    std::int64_t polled = 0;
    if (recording)
        polled = controller.GetPosition(controller.GetRecordingOperation());
    else
        polled = controller.GetSourcePosition(controller.GetOutputOperation());
    const std::int64_t p = PlayCursorFor(model, polled, rangeStart, recording, final);
    if (p == model.playCursor)
        return false;
    model.playCursor = p;
    // A scrub's window hangs on the edit cursor, which only the user moves.
    if (!model.scrubbing)
        model.SetCursorFrame(p);
    return true;
}
