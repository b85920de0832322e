#include "ContextHelp.h"

#include "winui/ContextHelp.h"
#include "winui/WinUser.h"

#include <map>

namespace winui::detail {
namespace {

std::map<HWND, DWORD>& HelpIds()
{
    static std::map<HWND, DWORD> ids;
    return ids;
}

} // namespace

void SendHelpRequest(HWND target)
{
    if (!::IsWindow(target))
        return;
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = ::GetDlgCtrlID(target);
    info.hItemHandle = target;
    info.dwContextId = GetWindowContextHelpId(target);
    const DWORD pos = ::GetMessagePos();
    info.MousePos = POINT{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
    ::SendMessage(target, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

LRESULT PassHelpOn(const WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND next = w.IsChild() ? w.parent : message == WM_HELP ? w.owner : nullptr;
    return next ? ::SendMessage(next, message, wParam, lParam) : 0;
}

} // namespace winui::detail

BOOL SetWindowContextHelpId(HWND hwnd, DWORD dwContextHelpId)
{
    if (!::IsWindow(hwnd))
        return FALSE;
    winui::detail::HelpIds()[hwnd] = dwContextHelpId;
    return TRUE;
}

DWORD GetWindowContextHelpId(HWND hwnd)
{
    const auto& ids = winui::detail::HelpIds();
    const auto found = ids.find(hwnd);
    return found != ids.end() && ::IsWindow(hwnd) ? found->second : 0;
}
