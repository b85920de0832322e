// Scrub playback, the recording pause and the transport commands that only
// keys carry (End, the second Stop).
#include "editorwindow/WaveEditorFrame.h"

#include "dialogs/ScrubSettingsDialog.h"
#include "editor/ScrubCommands.h"
#include "editor/TransportCommands.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/DeviceSettings.h"
#include "shellui/AutoStopDialog.h"
#include "shellui/MainFrame.h"


void CQVTWaveEditFrame::OnScrub()
{
    CWaveOperationController* controller = Controller();
    if (!controller || model_.nativeDsd || model_.IsDocumentEmpty())
        return;
    OutputDevice output;
    output.device = GetOutputDeviceId();
    output.rate = static_cast<DWORD>(GetOutputSampleRateSetting());
    output.bits = static_cast<WORD>(GetOutputBitsSetting());
    if (StartScrub(model_, *controller, output, GetScrubPlayTime()) == 1)
        StartCursorTimer();
}

void CQVTWaveEditFrame::OnUpdateScrub(CCmdUI* pCmdUI)
{
    CWaveOperationController* controller = Controller();
    pCmdUI->Enable(controller && !model_.nativeDsd && !controller->IsAudioBusy() && !model_.IsDocumentEmpty());
    pCmdUI->SetCheck(model_.scrubbing);
}

void CQVTWaveEditFrame::FollowScrubCursor()
{
    if (CWaveOperationController* controller = Controller(); controller && model_.scrubbing)
        UpdateScrubRange(model_, *controller, GetScrubPlayTime());
}

void CQVTWaveEditFrame::OnPause()
{
    CWaveOperationController* controller = Controller();
    if (!controller || model_.nativeDsd)
        return;
    if (TogglePause(*controller))
        ShowRecordingState();
}

void CQVTWaveEditFrame::OnUpdatePause(CCmdUI* pCmdUI)
{
    CWaveOperationController* controller = Controller();
    pCmdUI->Enable(controller && !model_.nativeDsd && (IsRecording() || !controller->IsAudioBusy()));
    pCmdUI->SetCheck(controller && controller->IsRecordPaused());
}

void CQVTWaveEditFrame::OnGoToEndKey()
{
    CWaveOperationController* controller = Controller();
    if (!controller || !controller->IsAudioBusy())
        OnGoToEnd();
}

void CQVTWaveEditFrame::OnUpdateWhenAudioIdle(CCmdUI* pCmdUI)
{
    CWaveOperationController* controller = Controller();
    pCmdUI->Enable(!controller || !controller->IsAudioBusy());
}

void CQVTWaveEditFrame::OnScrubSettings()
{
    int milliseconds = GetScrubPlayTime();
    CQVTScrabPlaySettingDialog dialog(this, &milliseconds);
    if (dialog.DoModal() != IDOK)
        return;
    SetScrubPlayTime(milliseconds);
    FollowScrubCursor();
}

void CQVTWaveEditFrame::OnUpdateScrubSettings(CCmdUI* pCmdUI)
{
    CWaveOperationController* controller = Controller();
    pCmdUI->Enable(!model_.nativeDsd && (!controller || !controller->IsAudioBusy()));
}

void CQVTWaveEditFrame::OnAutoStopSettings()
{
    CQVTRecAutoStopSettingDlg dialog;
    dialog.DoModal();
}

void CQVTWaveEditFrame::OnUpdateWhenPlayerIdle(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!IsPlayerBusy());
}
