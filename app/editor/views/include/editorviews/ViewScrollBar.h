// The panes' small controls: the 64-bit scroll bar that tells its pane the
// pointer left the wave area, and the overview's zoom button that hands the
// keyboard focus back to the editor frame after a click.
#pragma once

#include "shellui/ScrollBar64.h"
#include "winui/afxwin.h"

class CQVTScrollBar : public CScrollBar64 {
protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class CQVTZoomButton : public CButton {
public:
    CWnd* focusTarget = nullptr;

protected:
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
