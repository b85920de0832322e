// The strips along the frame's edges that control bars dock into, painted
// in one colour without erasing first.
#pragma once

#include "winui/afxext.h"

class CQVTSolidColorDockBar : public CDockBar {
    DECLARE_DYNAMIC(CQVTSolidColorDockBar)
public:
    explicit CQVTSolidColorDockBar(COLORREF colour);

    using CDockBar::Create;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override;
    COLORREF GetColour() const { return m_colour; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_colour;
    CBrush m_brush;
};

// One solid-colour dock bar in the button-face colour on each edge of the
// frame that has none yet; floating bars get the library's mini frame.
// FALSE when a bar cannot be made: the frame's creation fails.
BOOL EnableSolidColorDocking(CFrameWnd* frame);
