#include "shellui/NotifyEdit.h"

#include <algorithm>
#include <string>

BEGIN_MESSAGE_MAP(CQVTNotifyEdit, CEdit)
ON_WM_KEYDOWN()
ON_WM_GETDLGCODE()
ON_WM_KILLFOCUS()
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CQVTNotifyEdit::Create(int x, int y, LPCSTR text, int maxLength, CWnd* parent, UINT id,
                            NotifyEditCallback callback, DWORD cookie, LPCSTR face, int pointTenths,
                            const RECT* rect, BOOL centre)
{
    callback_ = callback;
    cookie_ = cookie;
    if (face) {
        font_ = std::make_unique<CFont>();
        if (!font_->CreatePointFont(pointTenths, face))
            font_.reset();
    }
    CFont* shown = font_ ? font_.get() : CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));

    RECT r{};
    if (rect) {
        r = *rect;
    } else {
        CClientDC dc(parent);
        CFont* old = dc.SelectObject(shown);
        const CSize textSize = dc.GetTextExtent(std::string(text ? text : ""));
        const CSize blankSize = dc.GetTextExtent(std::string(static_cast<size_t>(std::max(maxLength, 0)), ' '));
        dc.SelectObject(old);
        r = {x, y, x + std::max(textSize.cx, blankSize.cx) + 8, y + std::max(textSize.cy, blankSize.cy) + 4};
    }
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | (centre ? ES_CENTER : 0);
    if (!CreateEx(WS_EX_WINDOWEDGE, "edit", nullptr, style, r, parent, id))
        return FALSE;
    SetFont(shown);
    SetWindowText(text ? text : "");
    SetLimitText(static_cast<UINT>(std::max(maxLength, 0)));
    SetFocus();
    SetSel(0, -1);
    return TRUE;
}

UINT CQVTNotifyEdit::OnGetDlgCode()
{
    return DLGC_WANTALLKEYS;
}

void CQVTNotifyEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_RETURN) {
        // Cleared first: the destruction that follows reports nothing more.
        const NotifyEditCallback callback = callback_;
        callback_ = nullptr;
        inCallback_ = TRUE;
        if (callback)
            callback(this, 1, cookie_);
        inCallback_ = FALSE;
        Close();
        return;
    }
    if (nChar == VK_ESCAPE) {
        Close();
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CQVTNotifyEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    if (!inCallback_)
        Close();
}

void CQVTNotifyEdit::Close()
{
    if (closing_)
        return;
    closing_ = TRUE;
    DestroyWindow();
}

void CQVTNotifyEdit::OnDestroy()
{
    closing_ = TRUE; // the focus leaves as the window goes
    SendMessage(WM_SETFONT, 0, FALSE);
    CEdit::OnDestroy();
    if (const NotifyEditCallback callback = callback_) {
        callback_ = nullptr;
        callback(this, 0, cookie_);
    }
}

void CQVTNotifyEdit::PostNcDestroy()
{
    delete this;
}
