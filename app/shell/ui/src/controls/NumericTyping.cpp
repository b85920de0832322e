#include "NumericTyping.h"

#include <string>
#include <vector>

namespace numeric_typing {

bool IsNumberCharacter(UINT ch, BOOL negativeAllowed)
{
    return (ch >= '0' && ch <= '9') || ch == '\b' || ch == '.' || (ch == '-' && negativeAllowed);
}

void TypeCharacter(CEdit& edit, UINT ch)
{
    if (ch == '\b') {
        int start = 0;
        int end = 0;
        edit.GetSel(start, end);
        if (start == end) {
            if (start == 0)
                return;
            edit.SetSel(start - 1, start);
        }
        edit.ReplaceSel("");
        return;
    }
    const char text[2] = {static_cast<char>(ch), 0};
    edit.ReplaceSel(text);
}

void SendChangeToParent(CWnd& edit)
{
    if (CWnd* parent = edit.GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(edit.GetDlgCtrlID(), 0), 0);
}

void SendToParent(CWnd& edit, UINT message)
{
    if (CWnd* parent = edit.GetParent())
        parent->SendMessage(message, static_cast<WPARAM>(edit.GetDlgCtrlID()), 0);
}

void PostToParent(CWnd& edit, UINT message)
{
    if (CWnd* parent = edit.GetParent())
        parent->PostMessage(message, static_cast<WPARAM>(edit.GetDlgCtrlID()), 0);
}

BOOL DispatchOwnKeys(CWnd& edit, MSG* msg)
{
    const bool own = msg->message == WM_CHAR ||
                     (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE ||
                                                     msg->wParam == VK_UP || msg->wParam == VK_DOWN));
    if (!own)
        return FALSE;
    edit.SendMessage(msg->message, msg->wParam, msg->lParam);
    return TRUE;
}

std::string ShownText(const CWnd& edit, int capacity)
{
    std::vector<char> buffer(static_cast<size_t>(capacity), 0);
    const_cast<CWnd&>(edit).DefWindowProc(WM_GETTEXT, static_cast<WPARAM>(capacity),
                                          reinterpret_cast<LPARAM>(buffer.data()));
    return std::string(buffer.data());
}

} // namespace numeric_typing
