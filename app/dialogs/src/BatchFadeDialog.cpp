#include "dialogs/BatchFadeDialog.h"

#include "resource_batch.h"
#include "resource_editing_dialogs.h"
#include "winui/Resources.h"
#include "winui/Session.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>

namespace {

constexpr long kMaxDurationMs = 20000;

double g_lastBatchCurve[2] = {2.0, 2.0};
FadeLevels g_lastBatchLevels[2] = {{0, 100}, {100, 0}};
int g_lastBatchDuration = 1000;

int Direction(int direction)
{
    return direction == FADE_OUT ? FADE_OUT : FADE_IN;
}

} // namespace

BatchFadeSettings GetLastBatchFade(int direction)
{
    const FadeLevels levels = g_lastBatchLevels[Direction(direction)];
    return {levels.start, levels.end, g_lastBatchDuration};
}

void SetLastBatchFade(int direction, const BatchFadeSettings& settings)
{
    g_lastBatchLevels[Direction(direction)] = {settings.start, settings.end};
    g_lastBatchDuration = settings.durationMs;
}

BEGIN_MESSAGE_MAP(CQVTFadeInOutBatchDialog, CQVTDialog)
ON_EN_CHANGE(IDC_FADE_START, &CQVTFadeInOutBatchDialog::OnStartChanged)
ON_EN_CHANGE(IDC_FADE_END, &CQVTFadeInOutBatchDialog::OnEndChanged)
ON_EN_CHANGE(IDC_FADE_DURATION, &CQVTFadeInOutBatchDialog::OnDurationChanged)
END_MESSAGE_MAP()

CQVTFadeInOutBatchDialog::CQVTFadeInOutBatchDialog(CWnd* parent, double* curve, int direction)
    : CQVTDialog(IDD_FADE_BATCH, parent), curve_(curve), direction_(Direction(direction)),
      preview_(direction_ == FADE_OUT)
{
    *curve_ = g_lastBatchCurve[direction_];
}

void CQVTFadeInOutBatchDialog::CurveChanged(void* self, double curve)
{
    g_lastBatchCurve[static_cast<CQVTFadeInOutBatchDialog*>(self)->direction_] = curve;
}

BOOL CQVTFadeInOutBatchDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    SetWindowText(winui::LoadResourceString(direction_ == FADE_OUT ? IDS_FADE_OUT : IDS_FADE_IN).c_str());
    preview_.SubclassDlgItem(IDC_FADE_PREVIEW, this);
    preview_.Attach(curve_, &CurveChanged, this);
    preview_.PlaceOpeningHandle();
    const BatchFadeSettings last = GetLastBatchFade(direction_);
    for (const auto& [edit, spin, value, maximum, digits] :
         {std::tuple{IDC_FADE_START, IDC_FADE_START_SPIN, last.start, 100L, 3},
          std::tuple{IDC_FADE_END, IDC_FADE_END_SPIN, last.end, 100L, 3},
          std::tuple{IDC_FADE_DURATION, IDC_FADE_DURATION_SPIN, last.durationMs, kMaxDurationMs, 5}}) {
        SendDlgItemMessage(edit, EM_LIMITTEXT, digits);
        SendDlgItemMessage(spin, UDM_SETRANGE32, 0, maximum);
        SendDlgItemMessage(spin, UDM_SETPOS32, 0, value);
        SetDlgItemText(edit, std::to_string(value).c_str());
    }
    ready_ = true;
    return TRUE;
}

void CQVTFadeInOutBatchDialog::OnStartChanged()
{
    Limit(IDC_FADE_START, IDC_FADE_START_SPIN, 100);
}

void CQVTFadeInOutBatchDialog::OnEndChanged()
{
    Limit(IDC_FADE_END, IDC_FADE_END_SPIN, 100);
}

void CQVTFadeInOutBatchDialog::OnDurationChanged()
{
    Limit(IDC_FADE_DURATION, IDC_FADE_DURATION_SPIN, kMaxDurationMs);
}

// A text the spin does not take becomes the typed number within the range.
void CQVTFadeInOutBatchDialog::Limit(int edit, int spin, long maximum)
{
    if (!ready_)
        return;
    BOOL error = FALSE;
    SendDlgItemMessage(spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error));
    if (!error)
        return;
    std::string text;
    GetDlgItemText(edit, text);
    SetDlgItemText(edit, std::to_string(std::clamp(std::strtol(text.c_str(), nullptr, 10), 0L, maximum)).c_str());
}

bool CQVTFadeInOutBatchDialog::SpinValue(int spin, long maximum, int* value)
{
    BOOL error = FALSE;
    const auto position =
        static_cast<long>(SendDlgItemMessage(spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)));
    *value = static_cast<int>(position);
    return !error && position >= 0 && position <= maximum;
}

void CQVTFadeInOutBatchDialog::OnOK()
{
    BatchFadeSettings chosen{};
    if (!SpinValue(IDC_FADE_START_SPIN, 100, &chosen.start) || !SpinValue(IDC_FADE_END_SPIN, 100, &chosen.end)) {
        AfxMessageBox(IDS_FADE_LEVEL_RANGE, MB_OK | MB_ICONWARNING);
        return;
    }
    if (!SpinValue(IDC_FADE_DURATION_SPIN, kMaxDurationMs, &chosen.durationMs)) {
        AfxMessageBox(IDS_FADE_DURATION_RANGE, MB_OK | MB_ICONWARNING);
        return;
    }
    SetLastBatchFade(direction_, chosen);
    EndDialog(IDOK);
}
