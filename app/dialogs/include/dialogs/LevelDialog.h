// The base of the gain and normalize dialogs: one level in two linked
// edits, decibels and percent, each with its spin.
#pragma once

#include "shellui/DialogBases.h"

struct LevelLimits {
    double minDb;          // the dB range OK clamps to
    double maxDb;
    double maxPercent;     // the percent a dB value shows at most
    int percentSpinMax;    // tenths
    bool clampTypedDb;     // a typed dB value outside the range is rewritten at once
    unsigned rangeWarning; // string told when OK finds the percent outside 1 .. maxPercent
};

class CQVTLevelDialog : public CQVTDialog {
public:
    // The last-used value lives with the caller for the run; result receives
    // its percent at once and the chosen one after IDOK.
    CQVTLevelDialog(UINT templateId, CWnd* parent, double* result, double* lastUsedDb, const LevelLimits& limits);

    double CurrentDecibels() const { return decibels_; }
    double CurrentPercent() const { return percent_; }

protected:
    // Starts from this level instead of the last-used one; result gets its percent.
    void PresetDecibels(double db);
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDecibelsChanged();
    afx_msg void OnPercentChanged();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    double ReadNumber(int id) const;
    void WriteNumber(int id, double value);
    void SetSpin(int id, int position);

    double* result_;
    double* lastUsedDb_;
    LevelLimits limits_;
    double percent_ = 100.0;
    double decibels_ = 0.0;
    bool inDecibels_ = false;
    bool inPercent_ = false;
    bool ready_ = false;
};
