// The Fade in and Fade out dialog: the curve drawn in a preview the user
// drags, and the start and end levels in percent.
#pragma once

#include "dialogs/FadeCurve.h"
#include "shellui/DialogBases.h"

enum FadeDirection : int { FADE_IN = 0, FADE_OUT = 1 };

// The last-used levels of a direction, kept for the run.
struct FadeLevels {
    int start;
    int end;
};
FadeLevels GetLastFadeLevels(int direction);
void SetLastFadeLevels(int direction, const FadeLevels& levels);

class CFadeCurvePreview : public CWnd {
public:
    explicit CFadeCurvePreview(bool fadeOut) : fadeOut_(fadeOut) {}
    // The curve edited; the callback runs after each accepted change.
    void Attach(double* curve, void (*changed)(void*, double), void* context);
    FadePreviewGeometry Geometry() const;
    void PlaceOpeningHandle();
    int HandleX() const { return handleX_; }
    int HandleY() const { return handleY_; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    bool Inside(CPoint point) const;
    void EditFrom(CPoint point);

    bool fadeOut_;
    double* curve_ = nullptr;
    void (*changed_)(void*, double) = nullptr;
    void* context_ = nullptr;
    int handleX_ = 0;
    int handleY_ = 0;
    bool dragging_ = false;
};

class CQVTFadeInOutDialog : public CQVTDialog {
public:
    // With keepCurve false the curve starts as the direction's last-used one
    // and every edit becomes the last-used one at once; with keepCurve true
    // only the caller's value is edited. After IDOK the levels are the
    // direction's last-used ones.
    CQVTFadeInOutDialog(CWnd* parent, double* curve, int direction, bool keepCurve);

    FadeLevels Levels() const { return GetLastFadeLevels(direction_); }
    CFadeCurvePreview& Preview() { return preview_; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnStartChanged();
    afx_msg void OnEndChanged();
    DECLARE_MESSAGE_MAP()

private:
    static void CurveChanged(void* self, double curve);
    void LimitLevel(int edit, int spin);
    int ReadLevel(int edit) const;

    double* curve_;
    int direction_;
    bool keepCurve_;
    CFadeCurvePreview preview_;
    bool ready_ = false;
};
