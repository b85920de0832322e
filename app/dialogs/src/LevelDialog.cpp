#include "dialogs/LevelDialog.h"

#include "dialogs/LevelConversions.h"
#include "resource_editing_dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

BEGIN_MESSAGE_MAP(CQVTLevelDialog, CQVTDialog)
ON_EN_CHANGE(IDC_LEVEL_DB, &CQVTLevelDialog::OnDecibelsChanged)
ON_EN_CHANGE(IDC_LEVEL_PERCENT, &CQVTLevelDialog::OnPercentChanged)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

int Tenths(double value)
{
    return static_cast<int>(std::lround(value * 10.0));
}

} // namespace

CQVTLevelDialog::CQVTLevelDialog(UINT templateId, CWnd* parent, double* result, double* lastUsedDb,
                                 const LevelLimits& limits)
    : CQVTDialog(templateId, parent), result_(result), lastUsedDb_(lastUsedDb), limits_(limits)
{
    decibels_ = *lastUsedDb_;
    percent_ = DecibelsToPercent(decibels_);
    *result_ = percent_;
}

void CQVTLevelDialog::PresetDecibels(double db)
{
    decibels_ = db;
    percent_ = std::min(DecibelsToPercent(db), limits_.maxPercent);
    *result_ = percent_;
}

BOOL CQVTLevelDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    SendDlgItemMessage(IDC_LEVEL_DB, EM_LIMITTEXT, 5);
    SendDlgItemMessage(IDC_LEVEL_PERCENT, EM_LIMITTEXT, 5);
    SendDlgItemMessage(IDC_LEVEL_DB_SPIN, UDM_SETRANGE32, Tenths(limits_.minDb), Tenths(limits_.maxDb));
    SendDlgItemMessage(IDC_LEVEL_PERCENT_SPIN, UDM_SETRANGE32, 100, limits_.percentSpinMax);
    ready_ = true;
    WriteNumber(IDC_LEVEL_DB, decibels_);
    return TRUE;
}

double CQVTLevelDialog::ReadNumber(int id) const
{
    std::string text;
    GetDlgItemText(id, text);
    const float value = std::strtof(text.substr(0, 15).c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

void CQVTLevelDialog::WriteNumber(int id, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    SetDlgItemText(id, text);
}

void CQVTLevelDialog::SetSpin(int id, int position)
{
    SendDlgItemMessage(id, UDM_SETPOS32, 0, position);
}

void CQVTLevelDialog::OnDecibelsChanged()
{
    if (!ready_ || inDecibels_ || inPercent_)
        return;
    inDecibels_ = true;
    double db = ReadNumber(IDC_LEVEL_DB);
    if (limits_.clampTypedDb && (db < limits_.minDb || db > limits_.maxDb)) {
        db = std::clamp(db, limits_.minDb, limits_.maxDb);
        WriteNumber(IDC_LEVEL_DB, db);
    }
    decibels_ = db;
    SetSpin(IDC_LEVEL_DB_SPIN, Tenths(db));
    percent_ = std::min(DecibelsToPercent(db), limits_.maxPercent);
    WriteNumber(IDC_LEVEL_PERCENT, percent_);
    SetSpin(IDC_LEVEL_PERCENT_SPIN, static_cast<int>(percent_ * 10.0 + 0.5));
    inDecibels_ = false;
}

void CQVTLevelDialog::OnPercentChanged()
{
    if (!ready_ || inDecibels_ || inPercent_)
        return;
    inPercent_ = true;
    percent_ = ReadNumber(IDC_LEVEL_PERCENT);
    SetSpin(IDC_LEVEL_PERCENT_SPIN, static_cast<int>(percent_ * 10.0 + 0.5));
    // Zero or nothing typed has no level in dB: the range's foot stands for it.
    decibels_ = std::clamp(PercentToDecibels(percent_), limits_.minDb, limits_.maxDb);
    WriteNumber(IDC_LEVEL_DB, decibels_);
    SetSpin(IDC_LEVEL_DB_SPIN, Tenths(decibels_));
    inPercent_ = false;
}

void CQVTLevelDialog::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (!inDecibels_ && !inPercent_ && pScrollBar) {
        const int id = pScrollBar->GetDlgCtrlID();
        const int position = static_cast<int>(SendDlgItemMessage(id, UDM_GETPOS32, 0, 0));
        if (id == IDC_LEVEL_DB_SPIN)
            WriteNumber(IDC_LEVEL_DB, position / 10.0);
        else if (id == IDC_LEVEL_PERCENT_SPIN)
            WriteNumber(IDC_LEVEL_PERCENT, position / 10.0);
    }
    CQVTDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CQVTLevelDialog::OnOK()
{
    if (percent_ < 1.0 || percent_ > limits_.maxPercent) {
        AfxMessageBox(limits_.rangeWarning, MB_OK | MB_ICONWARNING);
        return;
    }
    decibels_ = std::clamp(decibels_, limits_.minDb, limits_.maxDb);
    *lastUsedDb_ = decibels_;
    *result_ = DecibelsToPercent(decibels_);
    EndDialog(IDOK);
}
