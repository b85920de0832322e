#include "dialogs/GainDialogs.h"

#include "resource_editing_dialogs.h"

namespace {

double g_lastNormalizeDb = 0.0;

constexpr LevelLimits kNormalizeLimits{-20.0, 0.0, 100.0, 1000, false, IDS_NORMALIZE_RANGE};

} // namespace

CQVTNormalizeDialog::CQVTNormalizeDialog(CWnd* parent, double* result)
    : CQVTLevelDialog(IDD_NORMALIZE, parent, result, &g_lastNormalizeDb, kNormalizeLimits)
{
}
