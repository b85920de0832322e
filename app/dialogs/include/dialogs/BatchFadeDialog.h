// The fade of a batch step: the curve, start and end levels as in the
// editor's fade dialog, and the fade's duration. Its last-used values are
// its own and live for the run.
#pragma once

#include "dialogs/FadeDialog.h"

struct BatchFadeSettings {
    int start;
    int end;
    int durationMs; // shared by both directions
};
BatchFadeSettings GetLastBatchFade(int direction);
void SetLastBatchFade(int direction, const BatchFadeSettings& settings);

class CQVTFadeInOutBatchDialog : public CQVTDialog {
public:
    // curve receives the direction's last-used batch curve; its edits become
    // that curve.
    CQVTFadeInOutBatchDialog(CWnd* parent, double* curve, int direction);

    // After IDOK: the values chosen (also the last-used ones).
    BatchFadeSettings Settings() const { return GetLastBatchFade(direction_); }
    CFadeCurvePreview& Preview() { return preview_; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnStartChanged();
    afx_msg void OnEndChanged();
    afx_msg void OnDurationChanged();
    DECLARE_MESSAGE_MAP()

private:
    static void CurveChanged(void* self, double curve);
    void Limit(int edit, int spin, long maximum);
    bool SpinValue(int spin, long maximum, int* value);

    double* curve_;
    int direction_;
    CFadeCurvePreview preview_;
    bool ready_ = false;
};
