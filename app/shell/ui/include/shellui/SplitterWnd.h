// The program's splitter base: the mouse wheel stops here, and only scroll
// bars scroll the panes.
#pragma once

#include "winui/afxext.h"

class CQVTSplitterWnd : public CSplitterWnd {
    DECLARE_DYNAMIC(CQVTSplitterWnd)

protected:
    // Neither the panes nor the parent get it.
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    // Passed on only when a scroll-bar control sent it.
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
};
