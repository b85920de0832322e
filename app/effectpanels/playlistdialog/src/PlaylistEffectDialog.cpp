#include "effectpanels/PlaylistEffectDialog.h"

#include "resource_effectpanels.h"

namespace {

CQVTPlaylistEffectDialog* OpenDialog = nullptr;
bool PlaylistPlaying = false;
PlaylistEffectParameterListener Listener = nullptr;

} // namespace

BEGIN_MESSAGE_MAP(CQVTPlaylistEffectDialog, CQVTWaveEffectDialog)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CQVTPlaylistEffectDialog::CQVTPlaylistEffectDialog(int effectIndex, int programIndex)
    : CQVTWaveEffectDialog(effectIndex, programIndex)
{
    m_nIDHelp = IDH_PLAYLIST_EFFECT;
}

BOOL CQVTPlaylistEffectDialog::OnInitDialog()
{
    CQVTWaveEffectDialog::OnInitDialog();
    SetWindowPos(nullptr, 0, 0, 522, 179, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Building the page gives the dialog the page's size.
    panel_.CreatePanel(this, CRect(0, 0, 522, 179), effectIndex_, programIndex_);
    if (PlaylistPlaying)
        StartMeter();
    return TRUE;
}

void CQVTPlaylistEffectDialog::OnCancel()
{
    DestroyWindow();
}

void CQVTPlaylistEffectDialog::PanelParameterChanged(int kind, int index, int value)
{
    if (Listener)
        Listener(kind, index, value);
}

void CQVTPlaylistEffectDialog::StartMeter()
{
    SetTimer(kMeterTimer, kMeterPeriodMs, nullptr);
    meterRunning_ = true;
}

void CQVTPlaylistEffectDialog::StopMeter()
{
    KillTimer(kMeterTimer);
    meterRunning_ = false;
}

void CQVTPlaylistEffectDialog::OnTimer(UINT_PTR id)
{
    if (id == kMeterTimer)
        panel_.UpdateClipLed();
}

void CQVTPlaylistEffectDialog::OnDestroy()
{
    StopMeter();
    CQVTWaveEffectDialog::OnDestroy();
}

void CQVTPlaylistEffectDialog::PostNcDestroy()
{
    if (OpenDialog == this)
        OpenDialog = nullptr;
    delete this;
}

CQVTPlaylistEffectDialog* ActivePlaylistEffectDialog()
{
    return OpenDialog;
}

int OpenPlaylistEffectDialog(int effectIndex, int programIndex, CWnd* parent)
{
    if (OpenDialog)
        return 1;
    auto* dialog = new CQVTPlaylistEffectDialog(effectIndex, programIndex);
    OpenDialog = dialog;
    if (!dialog->Create(IDD_PLAYLIST_EFFECT, parent)) {
        // A window destroyed during its creation has deleted its object and
        // cleared the pointer; one never made leaves both to us, or every
        // later open would find a dialog that shows nothing.
        if (OpenDialog == dialog)
            delete dialog;
        OpenDialog = nullptr;
        return 0;
    }
    dialog->CenterWindow(parent);
    dialog->ShowWindow(SW_SHOW);
    return 1;
}

void SavePlaylistEffectParameters(CQVTPlaylistEffectDialog* dialog)
{
    if (CQVTEfectCtrllerBsse* controller = dialog ? dialog->Panel().CurrentController() : nullptr)
        controller->SaveParameters();
}

void SetPlaylistEffectPowerSwitch(CQVTPlaylistEffectDialog* dialog, int state, int notify)
{
    if (CQVTEfectCtrllerBsse* controller = dialog ? dialog->Panel().CurrentController() : nullptr)
        controller->SetPowerSwitch(state, notify);
}

void StartPlaylistEffectMeter()
{
    PlaylistPlaying = true;
    if (OpenDialog && OpenDialog->m_hWnd)
        OpenDialog->StartMeter();
}

void StopPlaylistEffectMeter()
{
    PlaylistPlaying = false;
    if (OpenDialog && OpenDialog->m_hWnd)
        OpenDialog->StopMeter();
}

void SetPlaylistEffectParameterListener(PlaylistEffectParameterListener listener)
{
    Listener = listener;
}
