// Window attributes and relations: styles, ids, text, parents, children,
// z-order, and the dialog-item helpers built on them.
#include "Messages.h"
#include "Painting.h"
#include "WindowView.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <string>

namespace winui::detail {

void SetZOrder(WindowRecord& w, HWND insertAfter)
{
    if (!w.IsChild()) {
        if (w.view && w.view->isOnDesktop() && insertAfter == HWND_TOP) {
            w.view->toFront(false);
            RaiseWithOwned(w);
        }
        return;
    }
    RecordPtr parent = FindWindowRecord(w.parent);
    if (!parent)
        return;
    auto& order = parent->children;
    order.erase(std::remove(order.begin(), order.end(), w.hwnd), order.end());
    auto at = order.begin();
    if (insertAfter == HWND_BOTTOM)
        at = order.end();
    else if (insertAfter != HWND_TOP)
        if (auto it = std::find(order.begin(), order.end(), insertAfter); it != order.end())
            at = std::next(it);
    order.insert(at, w.hwnd);
    // JUCE paints its last child on top: stack from the bottom of the z-order up.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (RecordPtr child = FindWindowRecord(*it); child && child->view)
            child->view->toFront(false);
}

} // namespace winui::detail

using namespace winui::detail;

BOOL IsWindow(HWND hWnd)
{
    RecordPtr w = FindWindowRecord(hWnd);
    return w && !w->destroying ? TRUE : FALSE;
}

BOOL IsChild(HWND hWndParent, HWND hWnd)
{
    RecordPtr w = FindWindowRecord(hWnd);
    while (w && w->IsChild()) {
        if (w->parent == hWndParent)
            return TRUE;
        w = FindWindowRecord(w->parent);
    }
    return FALSE;
}

HWND GetParent(HWND hWnd)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w)
        return nullptr;
    if (w->IsChild())
        return w->parent;
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND GetWindow(HWND hWnd, UINT uCmd)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w)
        return nullptr;
    if (uCmd == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    if (uCmd == GW_OWNER)
        return w->IsChild() ? nullptr : w->owner;
    RecordPtr parent = w->IsChild() ? FindWindowRecord(w->parent) : nullptr;
    if (!parent)
        return nullptr;
    const auto& order = parent->children;
    auto it = std::find(order.begin(), order.end(), hWnd);
    switch (uCmd) {
    case GW_HWNDFIRST:
        return order.front();
    case GW_HWNDLAST:
        return order.back();
    case GW_HWNDNEXT:
        return it != order.end() && std::next(it) != order.end() ? *std::next(it) : nullptr;
    case GW_HWNDPREV:
        return it != order.begin() && it != order.end() ? *std::prev(it) : nullptr;
    default:
        return nullptr;
    }
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    RecordPtr w = FindWindowRecord(hDlg);
    if (!w)
        return nullptr;
    for (HWND child : w->children)
        if (RecordPtr c = FindWindowRecord(child); c && static_cast<int>(c->id) == nIDDlgItem)
            return child;
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd)
{
    RecordPtr w = FindWindowRecord(hWnd);
    return w && w->IsChild() ? static_cast<int>(w->id) : 0;
}

LONG GetWindowLong(HWND hWnd, int nIndex)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w)
        return 0;
    switch (nIndex) {
    case GWL_STYLE:
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWL_ID:
        return static_cast<LONG>(w->id);
    default:
        return 0;
    }
}

LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w)
        return 0;
    switch (nIndex) {
    case GWL_STYLE: {
        // Visibility and enabling change through their own calls.
        const DWORD old = w->style;
        const DWORD wanted = static_cast<DWORD>(dwNewLong);
        const RECT oldClient = ClientRectOf(*w);
        w->style = (wanted & ~(WS_VISIBLE | WS_DISABLED)) | (old & (WS_VISIBLE | WS_DISABLED));
        NonClientChanged(*w, oldClient);
        if ((old ^ wanted) & WS_CHILD)
            NotePaintsMayBeDue();
        if ((old ^ wanted) & WS_DISABLED)
            EnableWindow(hWnd, (wanted & WS_DISABLED) ? FALSE : TRUE);
        if ((old ^ wanted) & WS_VISIBLE)
            ShowWindow(hWnd, (wanted & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
        return static_cast<LONG>(old);
    }
    case GWL_EXSTYLE: {
        const RECT oldClient = ClientRectOf(*w);
        const DWORD old = std::exchange(w->exStyle, static_cast<DWORD>(dwNewLong));
        NonClientChanged(*w, oldClient);
        return static_cast<LONG>(old);
    }
    case GWL_ID:
        return static_cast<LONG>(std::exchange(w->id, static_cast<UINT>(dwNewLong)));
    default:
        return 0;
    }
}

int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w || !lpClassName || nMaxCount <= 0)
        return 0;
    const int n = std::min<int>(nMaxCount - 1, static_cast<int>(w->className.size()));
    std::memcpy(lpClassName, w->className.data(), static_cast<size_t>(n));
    lpClassName[n] = '\0';
    return n;
}

BOOL SetWindowText(HWND hWnd, LPCSTR lpString)
{
    return IsWindow(hWnd) ? static_cast<BOOL>(::SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)))
                          : FALSE;
}

int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount)
{
    if (!lpString || nMaxCount <= 0)
        return 0;
    lpString[0] = '\0';
    return static_cast<int>(::SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                          reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLength(HWND hWnd)
{
    return static_cast<int>(::SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString)
{
    return SetWindowText(GetDlgItem(hDlg, nIDDlgItem), lpString);
}

UINT GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int nMaxCount)
{
    return static_cast<UINT>(GetWindowText(GetDlgItem(hDlg, nIDDlgItem), lpString, nMaxCount));
}

BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned)
{
    const std::string text = bSigned ? std::to_string(static_cast<int>(uValue)) : std::to_string(uValue);
    return SetDlgItemText(hDlg, nIDDlgItem, text.c_str());
}

UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned)
{
    if (lpTranslated)
        *lpTranslated = FALSE;
    const HWND item = GetDlgItem(hDlg, nIDDlgItem);
    if (!item)
        return 0;
    std::string text(static_cast<size_t>(GetWindowTextLength(item)) + 1, '\0');
    GetWindowText(item, text.data(), static_cast<int>(text.size()));
    const char* p = text.c_str();
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = false;
    if (bSigned && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return 0;
    unsigned long long value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        value = value * 10 + static_cast<unsigned>(*p++ - '0');
        if (value > UINT_MAX)
            return 0;
    }
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    if (*p != '\0')
        return 0;
    if (bSigned && value > (negative ? 2147483648ULL : 2147483647ULL))
        return 0;
    if (lpTranslated)
        *lpTranslated = TRUE;
    return negative ? static_cast<UINT>(-static_cast<long long>(value)) : static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck)
{
    const HWND item = GetDlgItem(hDlg, nIDButton);
    if (!item)
        return FALSE;
    ::SendMessage(item, BM_SETCHECK, uCheck, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int nIDButton)
{
    return static_cast<UINT>(SendDlgItemMessage(hDlg, nIDButton, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (const HWND item = GetDlgItem(hDlg, id))
            ::SendMessage(item, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    const HWND item = GetDlgItem(hDlg, nIDDlgItem);
    return item ? ::SendMessage(item, Msg, wParam, lParam) : 0;
}
