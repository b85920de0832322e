// The Detecting Silence Options dialog: the level under which a stretch is
// silent, the least duration of a silence, and how the silences are marked.
#pragma once

#include "shellui/DialogBases.h"

class CQVTSearchBlankDlg : public CQVTDialog {
public:
    explicit CQVTSearchBlankDlg(CWnd* parent);

    double Threshold() const { return thresholdDb_; }
    double Duration() const { return durationSeconds_; }
    // SILENCE_MARK_REGIONS, or where in a silence its division marker goes.
    int GetMarkerMode() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnLevelChanged();
    afx_msg void OnDurationChanged();
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnKindClicked(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void ShowDescription();
    void EnablePositions();
    void TakeLevelText();
    void TakeDurationText();

    double thresholdDb_ = -60.0;
    double durationSeconds_ = 2.0;
    bool regions_ = false;
    int position_ = 1; // 0 beginning, 1 middle, 2 end
    bool ready_ = false;
};
