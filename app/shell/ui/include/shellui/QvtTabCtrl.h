// The property sheets' tab control: it fills the band of the tab row round
// the tabs with the sheet's colour and, without a visual theme, paints the
// labels itself in its own colour and the parent's font.
#pragma once

#include "winui/TabCtrl.h"
#include "winui/afxwin.h"

class CQVTTabCtrl : public CTabCtrl {
public:
    CQVTTabCtrl();
    ~CQVTTabCtrl() override;
    BOOL SubclassWithParentFont(UINT id, CWnd* parent);
    void SetBackgroundColor(COLORREF colour);
    void SetTabColor(COLORREF colour) { tabColour_ = colour; }
    // What the control paints over its own drawing; themed only fills the band.
    void PaintOver(CDC& dc, BOOL themed);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FillBand(CDC& dc);
    void DrawLabels(CDC& dc);
    void DeleteBackgroundBrush();
    void DeleteFont();

    CBrush* background_ = nullptr;
    CFont* labelFont_ = nullptr;
    COLORREF tabColour_;
};
