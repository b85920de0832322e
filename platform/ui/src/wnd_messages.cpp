// A window object's handling of its messages: its message map first, then
// the window class's own handling; commands and notifications go through
// command routing.
#include "Messages.h"

#include "winui/Dc.h"
#include "winui/Menu.h"

using namespace winui::detail;

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        LRESULT result = 0;
        if (header == nullptr || header->hwndFrom == nullptr || !OnNotify(wParam, lParam, &result))
            return FALSE;
        *pResult = result;
        return TRUE;
    }
    const bool ctlColor = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    const winui::MessageMapEntry* entry = FindMessageEntry(ctlColor ? WM_CTLCOLOR : message, 0, 0);
    if (entry == nullptr)
        return FALSE;
    const winui::MessageCall call{message, wParam, lParam, 0, nullptr};
    BOOL handled = TRUE;
    // The handler may destroy the window and delete this object.
    const LRESULT result = entry->thunk(this, call, handled);
    *pResult = result;
    return handled;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    RecordPtr w = FindWindowRecord(m_hWnd);
    return w ? ClassProc(*w, message, wParam, lParam) : 0;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const HWND control = reinterpret_cast<HWND>(lParam);
    int code = HIWORD(wParam);
    if (control == nullptr) {
        if (id == 0)
            return FALSE;
        // A menu or accelerator command runs only while its update handler
        // leaves it enabled.
        CTestCmdUI state;
        state.m_nID = id;
        OnCmdMsg(id, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
        if (!state.m_bEnabled)
            return TRUE;
        code = CN_COMMAND;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (CWnd* child = FromHandlePermanent(header->hwndFrom);
        child && child != this && child->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    winui::NotifyCall call{header, pResult};
    const UINT id = static_cast<UINT>(header->idFrom);
    return OnCmdMsg(id, static_cast<int>(MAKELONG(LOWORD(header->code), WM_NOTIFY)), &call, nullptr);
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

LRESULT CWnd::Default()
{
    const MSG* msg = CurrentMessage();
    return msg ? DefWindowProc(msg->message, msg->wParam, msg->lParam) : 0;
}

const MSG* CWnd::GetCurrentMessage()
{
    return CurrentMessage();
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    RecordPtr w = FindWindowRecord(m_hWnd);
    if (!w)
        return;
    const std::vector<HWND> children = w->children;
    for (HWND child : children) {
        if (!::IsWindow(child))
            continue;
        if (!bOnlyPerm || FromHandlePermanent(child))
            ::SendMessage(child, message, wParam, lParam);
        if (bDeep)
            if (CWnd* c = FromHandle(child))
                c->SendMessageToDescendants(message, wParam, lParam, TRUE, bOnlyPerm);
    }
}
