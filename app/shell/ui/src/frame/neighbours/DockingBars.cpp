#include "shellui/neighbours/DockingBars.h"

#include "resource_frame.h"

IMPLEMENT_DYNAMIC(CQVTMarkerListBar, CSizingControlBar)
IMPLEMENT_DYNAMIC(CQVTExplorerBar, CSizingControlBar)

namespace {

BOOL CreateDockingBar(CSizingControlBar* bar, CWnd* frame, UINT captionId, CSize size, UINT id)
{
    CString caption;
    caption.LoadString(captionId);
    return bar->Create(caption.GetString(), frame, size, TRUE, id, WS_CHILD | CBRS_TOP);
}

} // namespace

BOOL CQVTMarkerListBar::CreateBar(CWnd* frame)
{
    m_szMinHorz = m_szMinVert = m_szMinFloat = CSize(327, 200);
    return CreateDockingBar(this, frame, IDS_MARKER_LIST_TITLE, CSize(327, 320), MarkerListBarId);
}

BOOL CreateMediaBrowserBar(CQVTExplorerBar* bar, CWnd* frame)
{
    return CreateDockingBar(bar, frame, IDS_MEDIA_BROWSER_TITLE, CSize(870, 380), ExplorerBarId);
}
