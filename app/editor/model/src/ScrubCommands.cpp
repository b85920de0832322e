#include "editor/ScrubCommands.h"

#include "editor/TransportCommands.h"
#include "editor/TransportPlan.h"
#include "editor/WaveEditorModel.h"
#include "playback/WaveOperationController.h"

#include "VxWaveCore/FormatRecord.h"
#include "winui/WinApp.h"

int StartScrub(WaveEditorModel& model, CWaveOperationController& controller, const OutputDevice& output,
               int scrubMilliseconds)
{
    if (controller.IsAudioBusy())
        return 0;
    const std::int64_t cursor = model.GetCursorFrame();
    const std::int64_t window = ScrubWindowFrames(model.GetSampleRate(), scrubMilliseconds);
    const CQVTWAVEFORMATEX format(2, output.rate, output.bits, 0);
    const int result = controller.StartScrubPlayback(output.device, &format, &model.Document(), 0, 0, cursor,
                                                     cursor + window, 0, 0);
    if (result <= 0) {
        char text[200] = {};
        controller.GetOperationErrorText(result, text, sizeof text);
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return 0;
    }
    model.transportStart = cursor;
    model.scrubbing = true;
    model.stoppedByUser = false;
    controller.SetRecordPause(FALSE);
    return 1;
}

void UpdateScrubRange(WaveEditorModel& model, CWaveOperationController& controller, int scrubMilliseconds)
{
    if (!model.scrubbing || (!controller.GetOutputOperation() && !controller.IsMidiPlaying()))
        return;
    const std::int64_t cursor = model.GetCursorFrame();
    controller.UpdatePlayRange(cursor, cursor + ScrubWindowFrames(model.GetSampleRate(), scrubMilliseconds), TRUE);
    model.transportStart = cursor;
}

bool TogglePause(CWaveOperationController& controller)
{
    if (controller.IsAudioBusy() && !controller.GetRecordingOperation())
        return false;
    controller.SetRecordPause(!controller.IsRecordPaused());
    return true;
}

bool MovePlayCursorToStart(WaveEditorModel& model)
{
    if (model.playCursor == model.transportStart)
        return false;
    model.playCursor = model.transportStart;
    model.SetCursorFrame(model.transportStart);
    return true;
}
