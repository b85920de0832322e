#include "dialogs/GainDialogs.h"

#include "resource_batch.h"
#include "resource_editing_dialogs.h"

namespace {

double g_lastNormalizeDb = 0.0;
double g_lastBatchGainDb = 0.0;

constexpr LevelLimits kNormalizeLimits{-20.0, 0.0, 100.0, 1000, false, IDS_NORMALIZE_RANGE};
constexpr LevelLimits kBatchGainLimits{-20.0, 20.0, 1000.0, 10000, true, IDS_GAIN_RANGE};

} // namespace

CQVTNormalizeDialog::CQVTNormalizeDialog(CWnd* parent, double* result, bool batch)
    : CQVTLevelDialog(IDD_NORMALIZE, parent, result, &g_lastNormalizeDb, kNormalizeLimits), batch_(batch)
{
}

BOOL CQVTNormalizeDialog::OnInitDialog()
{
    CQVTLevelDialog::OnInitDialog();
    // A batch step is set, not applied.
    if (batch_)
        SetDlgItemText(IDOK, "OK");
    return TRUE;
}

CQVTChangeGainBatchDialog::CQVTChangeGainBatchDialog(double* result, CWnd* parent)
    : CQVTLevelDialog(IDD_CHANGE_GAIN_BATCH, parent, result, &g_lastBatchGainDb, kBatchGainLimits)
{
}
