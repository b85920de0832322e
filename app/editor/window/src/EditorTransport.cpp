// Play and Stop of the wave editor through the audio controller, the play
// cursor polled on a timer, and the controller's end message.
#include "editorwindow/WaveEditorFrame.h"

#include "editor/TransportCommands.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/DeviceSettings.h"
#include "shell/StartupSettings.h"
#include "shellui/OptionsAppAccess.h"
#include "shellui/AppObject.h"
#include "shellui/MainFrame.h"

namespace {

constexpr UINT_PTR kPlayCursorTimer = 108;
constexpr UINT kPlayCursorMilliseconds = 10;

} // namespace

BOOL CQVTWaveEditFrame::IsRecording() const
{
    const CWaveOperationController* controller = AppAudioController();
    return model_.transportRunning && controller && controller->GetRecordingOperation() != nullptr;
}

void CQVTWaveEditFrame::OnPlay()
{
    CWaveOperationController* controller = AppAudioController();
    if (!controller)
        return;
    CQVTMDIFrame* frame = GetMainFrame();
    if (frame && frame->m_bRecording)
        return;
    // Play again while audio runs stops it, unless the tool bar's button asked.
    if (!fromToolBar_ && IsAudioBusy(controller)) {
        OnStop();
        return;
    }
    const StartupSettings& options = OptionsStartupSettings();
    PlaySettings settings;
    settings.selectLoopPlay = options.SelectLoopPlay != 0;
    settings.selectStartPlay = options.SelectStartPlay != 0;
    OutputDevice output;
    output.device = GetOutputDeviceId();
    output.rate = static_cast<DWORD>(GetOutputSampleRateSetting());
    output.bits = static_cast<WORD>(GetOutputBitsSetting());
    if (StartPlayback(model_, *controller, settings, output, false, 0.0, m_hWnd) == 1)
        SetTimer(kPlayCursorTimer, kPlayCursorMilliseconds, nullptr);
}

void CQVTWaveEditFrame::OnStop()
{
    KillTimer(kPlayCursorTimer);
    if (CWaveOperationController* controller = AppAudioController())
        if (StopTransportRequest(model_, *controller, nullptr) == 0)
            controller->StopOutputOperation(TRUE);
}

void CQVTWaveEditFrame::StopAndReturn()
{
    const std::int64_t start = model_.transportStart;
    const bool running = model_.transportRunning;
    OnStop();
    if (running)
        model_.SetCursorFrame(start);
}

void CQVTWaveEditFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kPlayCursorTimer) {
        CQVTWaveEditMan::OnTimer(nIDEvent);
        return;
    }
    if (const CWaveOperationController* controller = AppAudioController())
        UpdatePlayCursor(model_, *controller, false);
}

LRESULT CQVTWaveEditFrame::OnOperationEnded(WPARAM wParam, LPARAM lParam)
{
    CWaveOperationController* controller = AppAudioController();
    if (!controller)
        return 0;
    OnOperationEnd(model_, *controller, nullptr, static_cast<int>(wParam), lParam);
    if (!model_.transportRunning && !model_.scrubbing)
        KillTimer(kPlayCursorTimer);
    return 0;
}
