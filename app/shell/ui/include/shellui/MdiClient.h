// The frame's MDI client: a tiled picture behind the document windows, and
// an area that never scrolls.
#pragma once

#include "shellui/PlayWnd.h"
#include "shellui/QvtBitmap.h"

class CQVTMDIClientWindow : public CQVTWnd {
public:
    CQVTMDIClientWindow();
    ~CQVTMDIClientWindow() override;

    // Loads the background picture and takes over the client's messages.
    BOOL Attach(CWnd* frame, HWND mdiClient);
    // Copies the tiles that meet the clip box, aligned at the client's corner;
    // returns how many it copied.
    int TileBackground(CDC* pDC);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    CQVTBitmap m_background;
    CSize m_tile{0, 0};
};
