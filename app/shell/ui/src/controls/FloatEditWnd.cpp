#include "shellui/FloatEditWnd.h"

#include "shellui/AppObject.h"
#include "winui/WndClass.h"

#include <string>

namespace {

LPCSTR FloatEditClass()
{
    static const LPCSTR name = [] {
        WNDCLASS wc;
        wc.style = CS_DBLCLKS;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH));
        wc.lpszClassName = CQVTFloatEditWnd::kClassName;
        AfxRegisterClass(&wc); // FALSE only when it is registered already
        return CQVTFloatEditWnd::kClassName;
    }();
    return name;
}

} // namespace

BOOL CQVTFloatEditWnd::Create(CWnd* parent, CWnd* notify, LPCSTR text, const RECT& rect, int digits, BOOL negative)
{
    notify_ = notify;
    if (!CreateEx(0, FloatEditClass(), text ? text : "", WS_CHILD | WS_CLIPCHILDREN, rect, parent, 0))
        return FALSE;
    const CSize size = SizeFor(digits);
    const int spinWidth = ::GetSystemMetrics(SM_CYHSCROLL);
    const int editWidth = size.cx - spinWidth;
    const int height = size.cy;
    SetWindowPos(nullptr, 0, 0, size.cx, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!edit_.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, editWidth, height), this, kEditId, TRUE,
                      negative))
        return FALSE;
    CQVTMDIApp* app = GetQvtApp();
    if (CFont* font = app ? app->GetFont(UiPointFont) : nullptr)
        edit_.SetFont(font);
    if (!spin_.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_NOTHOUSANDS,
                      CRect(editWidth, 0, editWidth + spinWidth, height), this, kSpinId))
        return FALSE;
    spin_.SetBase(10);
    spin_.SetBuddy(&edit_);
    ShowWindow(SW_HIDE);
    return TRUE;
}

CSize CQVTFloatEditWnd::SizeFor(int digits)
{
    CQVTMDIApp* app = GetQvtApp();
    CFont* font = app ? app->GetFont(UiPointFont) : nullptr;
    CClientDC dc(this);
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    const CSize one = dc.GetTextExtent(std::string("0"));
    if (old)
        dc.SelectObject(old);
    const int editWidth = one.cx * (digits + 1) + 2 * ::GetSystemMetrics(SM_CXEDGE) + 4;
    return CSize(editWidth + ::GetSystemMetrics(SM_CYHSCROLL), one.cy * 3 / 2);
}

void CQVTFloatEditWnd::SetAllowNegative(BOOL negative)
{
    edit_.SetNegativeAllowed(negative);
}

void CQVTFloatEditWnd::SetDigits(int digits, BOOL negative)
{
    SetAllowNegative(negative);
    const CSize size = SizeFor(digits);
    const int spinWidth = ::GetSystemMetrics(SM_CYHSCROLL);
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    edit_.MoveWindow(0, 0, size.cx - spinWidth, size.cy);
    spin_.MoveWindow(size.cx - spinWidth, 0, spinWidth, size.cy);
    edit_.SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(digits + 1), 0);
}

void CQVTFloatEditWnd::SetRangeAndValue(int value, int minimum, int maximum)
{
    spin_.SetRange32(minimum, maximum);
    spin_.SetPos(static_cast<short>(value));
    edit_.SetRange(minimum / 10.0, maximum / 10.0);
    edit_.SetFocus();
    edit_.SetWindowText(std::to_string(value).c_str());
    edit_.SetSel(0x7FFFFFFF, -1); // the caret after the shown text
}

LRESULT CQVTFloatEditWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case UWM_EDIT_ENTER:
        if (notify_ && notify_->GetSafeHwnd())
            notify_->SendMessage(UWM_EDIT_ENTER, 0, 0);
        ShowWindow(SW_HIDE);
        return 0;
    case UWM_EDIT_CANCEL:
        ShowWindow(SW_HIDE);
        if (CWnd* parent = GetParent())
            parent->SetFocus();
        return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}
