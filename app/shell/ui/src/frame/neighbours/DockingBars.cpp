#include "shellui/neighbours/DockingBars.h"

#include "resource_frame.h"

IMPLEMENT_DYNAMIC(CQVTExplorerBar, CSizingControlBar)

BOOL CreateMediaBrowserBar(CQVTExplorerBar* bar, CWnd* frame)
{
    CString caption;
    caption.LoadString(IDS_MEDIA_BROWSER_TITLE);
    return bar->Create(caption.GetString(), frame, CSize(870, 380), TRUE, ExplorerBarId, WS_CHILD | CBRS_TOP);
}
