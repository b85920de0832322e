#include "shellui/neighbours/TransportPanel.h"

#include "resource_frame.h"

IMPLEMENT_DYNAMIC(CQVTDialogBar, CDialogBar)

BOOL CQVTDialogBar::CreatePanel(CFrameWnd* frame)
{
    return Create(frame, IDD_TRANSPORT_PANEL, WS_VISIBLE | CBRS_BOTTOM, TransportPanelId);
}
