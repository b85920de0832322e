// The tool tip that follows the pointer over the wave editor's windows: its
// text changes only when it differs, and it is redrawn only when the point
// moved.
#pragma once

#include "winui/ToolTipCtrl.h"

class CQVTToolTipCtrl : public CToolTipCtrl {
public:
    // text must not be null; point may be.
    void UpdateTip(LPCSTR text, CWnd* tool, UINT_PTR id, const POINT* point);
    CPoint GetTipPoint() const { return tipPoint_; }

private:
    CPoint tipPoint_{-1, -1};
};
