#include "pluginhostui/HiddenOwner.h"

#include "pluginhost/PluginInstance.h"
#include "pluginhostui/EditorWindows.h"

#include <cstdio>

BEGIN_MESSAGE_MAP(CQVTHideFor32, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

std::string HiddenOwnerTitle(int bridgeNumber)
{
    char title[48];
    std::snprintf(title, sizeof title, "DummyFor32Editor%d ", bridgeNumber);
    return title;
}

BOOL CQVTHideFor32::CreateOwner(CWnd* mainFrame)
{
    static const LPCSTR windowClass =
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    const std::string title = HiddenOwnerTitle(instance_ ? instance_->bridgeNumber() : 0);
    return CreateEx(0, windowClass, title.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, CRect(0, 0, 0, 0), mainFrame, 0);
}

int CQVTHideFor32::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    ShowWindow(SW_HIDE);
    return 0;
}

void CQVTHideFor32::PostNcDestroy()
{
    ForgetHiddenOwner(this);
    delete this;
}
