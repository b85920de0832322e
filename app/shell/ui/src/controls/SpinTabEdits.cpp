#include "shellui/SpinTabEdits.h"

#include "NumericTyping.h"
#include "shellui/AppObject.h"
#include "shellui/NumericEdits.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace numeric_typing;

namespace {

void Report(CWnd& edit, UINT message, UINT id, LPARAM value)
{
    if (CWnd* parent = edit.GetParent())
        parent->SendMessage(message, id, value);
}

} // namespace

BOOL CQVTSpinEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, int minimum, int maximum,
                          BOOL clientEdge, BOOL signedInput)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_signed = signedInput;
    m_id = nID;
    if (clientEdge)
        return CreateEx(WS_EX_CLIENTEDGE, "edit", nullptr, dwStyle, rect, pParentWnd, nID);
    return CEdit::Create(dwStyle, rect, pParentWnd, nID);
}

// Its keys and characters never reach the frame's shortcuts or the dialog;
// the caret keys and the character keys' own key-downs go on to the edit.
BOOL CQVTSpinEdit::PreTranslateMessage(MSG* pMsg)
{
    const bool own = pMsg->message == WM_CHAR ||
                     (pMsg->message == WM_KEYDOWN && pMsg->wParam != VK_LEFT && pMsg->wParam != VK_RIGHT &&
                      pMsg->wParam != VK_BACK && !(pMsg->wParam >= '0' && pMsg->wParam <= '9'));
    if (!own)
        return CEdit::PreTranslateMessage(pMsg);
    SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    return TRUE;
}

int CQVTSpinEdit::ReadValue() const
{
    const long long value = std::strtoll(ShownText(*this, 100).c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

void CQVTSpinEdit::ShowValue(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    SetWindowText(text);
}

LRESULT CQVTSpinEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE)
        return DLGC_WANTALLKEYS;
    if (message == WM_KEYDOWN) {
        switch (wParam) {
        case VK_TAB:
        case VK_RETURN: {
            int value = ReadValue();
            if (value > m_maximum || value < m_minimum) {
                value = std::clamp(value, m_minimum, m_maximum);
                ShowValue(value);
            }
            Report(*this, wParam == VK_TAB ? UWM_TAB_NEXT : UWM_EDIT_ENTER, m_id, static_cast<WORD>(value));
            return 0;
        }
        case VK_ESCAPE: Report(*this, UWM_EDIT_CANCEL, m_id, 0); return 0;
        case VK_UP:
        case VK_DOWN: {
            const long long stepped = static_cast<long long>(ReadValue()) + (wParam == VK_UP ? 10 : -10);
            const int value = static_cast<int>(std::clamp<long long>(stepped, m_minimum, m_maximum));
            ShowValue(value);
            const int caret = value / 100 != 0 ? 3 : value / 10 != 0 ? 2 : 1;
            SetSel(caret, caret);
            return 0;
        }
        case VK_LEFT:
        case VK_RIGHT:
        case VK_BACK: break;
        default:
            if (wParam >= '0' && wParam <= '9')
                break;
            return 0;
        }
    }
    if (message == WM_CHAR) {
        const UINT c = static_cast<UINT>(wParam);
        if ((c >= '0' && c <= '9') || c == '\b' || (c == '-' && m_signed))
            TypeCharacter(*this, c);
        return 0;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

BEGIN_MESSAGE_MAP(CQVTSpinEditWnd, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

CQVTSpinEditWnd::CQVTSpinEditWnd()
{
    CClientDC dc(nullptr);
    CQVTMDIApp* app = GetQvtApp();
    CFont* font = app ? app->GetFont(UiPointFont) : nullptr;
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    const CSize glyph = dc.GetTextExtent(std::string("0"));
    if (old)
        dc.SelectObject(old);
    m_upDownWidth = ::GetSystemMetrics(SM_CYHSCROLL);
    m_width = m_upDownWidth + 4 * glyph.cx + 2 * ::GetSystemMetrics(SM_CXEDGE);
    m_height = glyph.cy * 3 / 2;
}

BOOL CQVTSpinEditWnd::Create(CWnd* parent, const RECT& rect)
{
    return CreateEx(0, GetClassName(), nullptr, WS_CHILD, rect, parent, 0);
}

int CQVTSpinEditWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetWindowPos(nullptr, 0, 0, m_width, m_height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!m_edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, m_width, m_height), this, kEditId, 0, 127,
                       TRUE, FALSE))
        return -1;
    m_edit.SetLimitText(3);
    if (CQVTMDIApp* app = GetQvtApp())
        m_edit.SetFont(app->GetFont(UiPointFont));
    m_edit.ShowWindow(SW_SHOW);
    if (!m_upDown.Create(WS_CHILD | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, CRect(m_width, 0, m_width, m_height), this,
                         kUpDownId))
        return -1;
    m_upDown.SetBase(10);
    m_upDown.SetBuddy(&m_edit);
    m_upDown.SetRange(0, 127);
    m_upDown.ShowWindow(SW_SHOW);
    ShowWindow(SW_HIDE);
    return 0;
}

LRESULT CQVTSpinEditWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UWM_EDIT_ENTER && wParam == kEditId) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(UWM_EDIT_ENTER, 0, static_cast<WORD>(lParam));
        ShowWindow(SW_HIDE);
        return 0;
    }
    if (message == UWM_EDIT_CANCEL && wParam == kEditId) {
        ShowWindow(SW_HIDE);
        if (CWnd* parent = GetParent())
            parent->SetFocus();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CQVTTabEdit4::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, TabOrderList* list)
{
    m_list = list;
    m_id = nID;
    if (!CreateEx(WS_EX_CLIENTEDGE, "edit", nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    if (list)
        list->Add(this);
    return TRUE;
}

namespace {

// The keys of the tab-aware edits: Tab moves along the list (or is reported
// without one, 0x703 with Shift held), Enter and Escape are reported; their
// characters and Ctrl+Q are swallowed. True when the message was taken.
bool TakeTabEditKey(CWnd& control, TabOrderList* list, UINT id, UINT message, WPARAM key)
{
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    auto moveAlongList = [&] {
        if (CWnd* target = shift ? list->Previous(&control) : list->Next(&control))
            target->SetFocus();
    };
    if (message == WM_KEYDOWN) {
        switch (key) {
        case VK_TAB:
            if (list)
                moveAlongList();
            else
                Report(control, shift ? UWM_TAB_PREVIOUS : UWM_TAB_NEXT, id, 0);
            return true;
        case VK_RETURN: Report(control, UWM_EDIT_ENTER, id, 0); return true;
        case VK_ESCAPE: Report(control, UWM_EDIT_CANCEL, id, 0); return true;
        default: return false;
        }
    }
    if (message == WM_CHAR) {
        switch (key) {
        case '\t':
            if (list)
                moveAlongList();
            return true;
        case '\r':
        case 27:
        case 17: return true;
        default: return false;
        }
    }
    return false;
}

bool IsTabEditKeyDown(UINT message, WPARAM key)
{
    return message == WM_KEYDOWN && (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE);
}

} // namespace

LRESULT CQVTTabEdit4::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE)
        return DLGC_WANTALLKEYS;
    if (TakeTabEditKey(*this, m_list, m_id, message, wParam))
        return 0;
    return CEdit::WindowProc(message, wParam, lParam);
}

BOOL CQVTTabComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, TabOrderList* list)
{
    m_list = list;
    if (!CComboBox::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    m_id = nID;
    if (list)
        list->Add(this);
    return TRUE;
}

// The box's text field is part of the box here, so the box takes the keys
// its field would report, closing the list first.
LRESULT CQVTTabComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE)
        return DLGC_WANTALLKEYS;
    if (IsTabEditKeyDown(message, wParam))
        ShowDropDown(FALSE);
    if (TakeTabEditKey(*this, m_list, m_id, message, wParam))
        return 0;
    return CComboBox::WindowProc(message, wParam, lParam);
}
