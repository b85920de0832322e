// A splitter pane that holds one control over its whole client area, passes
// the control's notifications to it, and deletes itself with its window.
#pragma once

#include "shellui/PlayWnd.h"

class CQVTSinglePaneWnd : public CQVTWnd {
    DECLARE_DYNAMIC(CQVTSinglePaneWnd)

protected:
    virtual CWnd& Control() = 0;
    // The control's WM_NOTIFY; TRUE when handled, with the result.
    virtual BOOL OnControlNotify(const NMHDR& header, LRESULT* result) = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override { delete this; }
};
