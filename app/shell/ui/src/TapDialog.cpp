#include "shellui/TapDialog.h"

#include "shellui/MainFrame.h"
#include "shellui/WaveEditor.h"

#include "resource_options.h"
#include "win32/timeapi.h"

#include <cstdio>

namespace {

constexpr UINT kHelpCommand = 57670;

} // namespace

BEGIN_MESSAGE_MAP(CTapDialog, CQVTDialog)
ON_BN_CLICKED(IDC_TAP_TAP, &CTapDialog::OnTap)
ON_BN_CLICKED(IDC_TAP_PLAYBACK, &CTapDialog::OnPlayback)
ON_COMMAND(kHelpCommand, &CTapDialog::OnHelp)
END_MESSAGE_MAP()

CTapDialog::CTapDialog(CWnd* pParent, double currentTempo)
    : CQVTDialog(IDD_TAP_TEMPO, pParent), average_(currentTempo)
{
}

void CTapDialog::Tap(DWORD t)
{
    const DWORD elapsed = t - previous_; // wraps with the multimedia time
    // Two taps within one millisecond measure no interval.
    if (previous_ != 0xFFFFFFFF && elapsed != 0) {
        ++intervals_;
        const double tempo = 60000.0 / static_cast<double>(elapsed);
        average_ = intervals_ > 1 ? average_ + (tempo - average_) / intervals_ : tempo;
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", average_);
        if (m_hWnd)
            SetDlgItemText(IDC_TAP_TEMPO_TEXT, text);
    }
    previous_ = t;
}

void CTapDialog::OnTap()
{
    Tap(timeGetTime());
}

void CTapDialog::OnPlayback()
{
    if (CQVTWaveEditMan* editor = GetActiveWaveEditor()) {
        editor->SendMessage(WM_COMMAND, kWaveEditorPlayCommand);
        GetDlgItem(IDC_TAP_TAP)->SetFocus();
    }
}

void CTapDialog::OnHelp()
{
    if (HWND frame = GetMainFrameHwnd())
        ::SendMessage(frame, WM_COMMAND, kHelpCommand, 0);
}
