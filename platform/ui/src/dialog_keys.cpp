// The dialog keys: Tab and Shift+Tab move between the controls with
// WS_TABSTOP, Enter presses the focused or the default push button, Escape
// is Cancel; controls that ask for those keys (WM_GETDLGCODE) keep them.
#include "DialogBuild.h"
#include "Messages.h"

namespace {

bool Down(int vk)
{
    return (GetKeyState(vk) & 0x8000) != 0;
}

void Command(HWND dialog, int id)
{
    const HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button))
        return;
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

} // namespace

namespace winui::detail {

HWND NextDialogTabStop(HWND dialog, HWND from, bool backwards)
{
    RecordPtr w = winui::detail::FindWindowRecord(dialog);
    if (!w || w->children.empty())
        return nullptr;
    const auto& order = w->children;
    const int n = static_cast<int>(order.size());
    int at = static_cast<int>(std::find(order.begin(), order.end(), from) - order.begin());
    if (at >= n)
        at = backwards ? 0 : n - 1;
    for (int step = 1; step <= n; ++step) {
        const int i = ((at + (backwards ? -step : step)) % n + n) % n;
        const HWND h = order[static_cast<size_t>(i)];
        if ((GetWindowLong(h, GWL_STYLE) & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) == (WS_TABSTOP | WS_VISIBLE))
            return h;
    }
    return nullptr;
}

} // namespace winui::detail

using winui::detail::RecordPtr;

BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg)
{
    if (!lpMsg || !IsWindow(hDlg) || (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd)))
        return FALSE;
    const HWND focus = lpMsg->hwnd;
    const LRESULT code = SendMessage(focus, WM_GETDLGCODE, lpMsg->wParam, reinterpret_cast<LPARAM>(lpMsg));
    if (code & DLGC_WANTALLKEYS)
        return FALSE;
    if (lpMsg->message == WM_CHAR) {
        // The characters of the keys handled below are swallowed.
        const WPARAM c = lpMsg->wParam;
        return (c == '\t' && !(code & DLGC_WANTTAB)) || c == '\r' || c == 27 ? TRUE : FALSE;
    }
    if (lpMsg->message != WM_KEYDOWN)
        return FALSE;
    switch (lpMsg->wParam) {
    case VK_TAB: {
        if ((code & DLGC_WANTTAB) || Down(VK_CONTROL) || Down(VK_MENU))
            return FALSE;
        if (const HWND next = winui::detail::NextDialogTabStop(hDlg, focus, Down(VK_SHIFT))) {
            SetFocus(next);
            if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                SendMessage(next, EM_SETSEL, 0, -1);
        }
        return TRUE;
    }
    case VK_RETURN: {
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            SendMessage(focus, BM_CLICK, 0, 0);
            return TRUE;
        }
        const LRESULT def = SendMessage(hDlg, DM_GETDEFID, 0, 0);
        Command(hDlg, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK);
        return TRUE;
    }
    case VK_ESCAPE:
        Command(hDlg, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}
