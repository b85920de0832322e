#include "dialogs/InsertSilenceDialog.h"

#include "resource_editing_dialogs.h"
#include "resource_editor_views.h"
#include "resource_options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The last duration, kept for the run.
struct Duration {
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;
} g_lastDuration;

constexpr int kMaxMinutes = 32767;

} // namespace

BEGIN_MESSAGE_MAP(CQVTWaveInsertEndBlunkDialog, CQVTDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_SILENCE_AT_CURSOR, IDC_SILENCE_AT_MARKERS, &CQVTWaveInsertEndBlunkDialog::OnPlaceClicked)
ON_EN_CHANGE(IDC_SILENCE_SEC, &CQVTWaveInsertEndBlunkDialog::OnSecondsChanged)
END_MESSAGE_MAP()

CQVTWaveInsertEndBlunkDialog::CQVTWaveInsertEndBlunkDialog(CWnd* parent, SilenceRequest* request, std::uint32_t rate,
                                                           int channels, bool divisionMarkers, bool anyMarkers)
    : CQVTDialog(IDD_INSERT_SILENCE, parent), request_(request), rate_(rate), channels_(channels),
      divisionMarkers_(divisionMarkers), anyMarkers_(anyMarkers)
{
}

BOOL CQVTWaveInsertEndBlunkDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    CheckRadioButton(IDC_SILENCE_AT_CURSOR, IDC_SILENCE_AT_MARKERS, IDC_SILENCE_AT_CURSOR);
    CheckRadioButton(IDC_SILENCE_BOTH, IDC_SILENCE_RIGHT, IDC_SILENCE_BOTH);
    if (CWnd* w = GetDlgItem(IDC_SILENCE_AT_DIVISIONS))
        w->EnableWindow(divisionMarkers_);
    if (CWnd* w = GetDlgItem(IDC_SILENCE_AT_MARKERS))
        w->EnableWindow(anyMarkers_);
    const struct {
        int edit, spin, limit, max, value;
    } fields[] = {{IDC_SILENCE_MIN, IDC_SILENCE_MIN_SPIN, 5, kMaxMinutes, g_lastDuration.minutes},
                  {IDC_SILENCE_SEC, IDC_SILENCE_SEC_SPIN, 2, 59, g_lastDuration.seconds},
                  {IDC_SILENCE_MS, IDC_SILENCE_MS_SPIN, 3, 999, g_lastDuration.milliseconds}};
    for (const auto& f : fields) {
        SendDlgItemMessage(f.edit, EM_LIMITTEXT, f.limit);
        SendDlgItemMessage(f.spin, UDM_SETRANGE32, 0, f.max);
        SendDlgItemMessage(f.spin, UDM_SETPOS32, 0, f.value);
        SetDlgItemText(f.edit, std::to_string(f.value).c_str());
    }
    EnableChannels();
    ready_ = true;
    return TRUE;
}

void CQVTWaveInsertEndBlunkDialog::EnableChannels()
{
    const bool enable = channels_ == 2 && IsDlgButtonChecked(IDC_SILENCE_AT_CURSOR);
    for (int id = IDC_SILENCE_BOTH; id <= IDC_SILENCE_RIGHT; ++id)
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(enable);
}

void CQVTWaveInsertEndBlunkDialog::OnPlaceClicked(UINT)
{
    EnableChannels();
}

int CQVTWaveInsertEndBlunkDialog::SpinPosition(int spin, BOOL* error) const
{
    *error = FALSE;
    return static_cast<int>(SendDlgItemMessage(spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error)));
}

void CQVTWaveInsertEndBlunkDialog::OnSecondsChanged()
{
    if (!ready_)
        return;
    BOOL error = FALSE;
    SpinPosition(IDC_SILENCE_SEC_SPIN, &error);
    if (!error)
        return;
    std::string text;
    GetDlgItemText(IDC_SILENCE_SEC, text);
    const long seconds = std::clamp(std::strtol(text.c_str(), nullptr, 10), 0L, 59L);
    SetDlgItemText(IDC_SILENCE_SEC, std::to_string(seconds).c_str());
}

void CQVTWaveInsertEndBlunkDialog::OnOK()
{
    BOOL msError = FALSE, secError = FALSE, minError = FALSE;
    const int ms = SpinPosition(IDC_SILENCE_MS_SPIN, &msError);
    const int seconds = SpinPosition(IDC_SILENCE_SEC_SPIN, &secError);
    const int minutes = SpinPosition(IDC_SILENCE_MIN_SPIN, &minError);
    if (msError || ms < 0 || ms > 1000) {
        AfxMessageBox(IDS_RANGE_MS_LIMIT, MB_OK | MB_ICONWARNING);
        return;
    }
    if (secError || seconds < 0 || seconds > 60) {
        AfxMessageBox(IDS_RANGE_SEC_LIMIT, MB_OK | MB_ICONWARNING);
        return;
    }
    if (minError) {
        char text[160];
        std::snprintf(text, sizeof text, winui::LoadResourceString(IDS_AUTOSTOP_MINUTES_RANGE).c_str(), kMaxMinutes);
        AfxMessageBox(text, MB_OK | MB_ICONWARNING);
        return;
    }
    g_lastDuration = {minutes, seconds, ms};
    const double total = (seconds * 1000.0 + minutes * 60000.0 + ms) / 1000.0 * rate_;
    request_->frames = static_cast<std::int64_t>(total);
    request_->place = 0;
    for (int id = IDC_SILENCE_AT_CURSOR; id <= IDC_SILENCE_AT_MARKERS; ++id)
        if (IsDlgButtonChecked(id))
            request_->place = id - IDC_SILENCE_AT_CURSOR;
    request_->channel = 2;
    if (channels_ == 2)
        request_->channel = IsDlgButtonChecked(IDC_SILENCE_LEFT) ? 0 : IsDlgButtonChecked(IDC_SILENCE_RIGHT) ? 1 : 2;
    EndDialog(IDOK);
}
