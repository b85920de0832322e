#include "pluginhostui/HiddenOwner.h"

#include "pluginhost/PluginInstance.h"
#include "pluginhostui/EditorWindows.h"
#include "pluginhostui/NativeOwner.h"

#include <cstdio>

BEGIN_MESSAGE_MAP(CQVTHideFor32, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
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
    native_ = CreateNativeOwner(HiddenOwnerTitle(instance_ ? instance_->bridgeNumber() : 0));
    return 0;
}

void CQVTHideFor32::OnDestroy()
{
    DestroyNativeOwner(native_);
    native_ = 0;
    CWnd::OnDestroy();
}

void CQVTHideFor32::PostNcDestroy()
{
    ForgetHiddenOwner(this);
    delete this;
}
