#include "pluginhostui/MemoEdit.h"

BEGIN_MESSAGE_MAP(CQVTMemoEdit, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

// Enter, Escape and Tab belong to the edit, not to the window that owns it.
BOOL CQVTMemoEdit::PreTranslateMessage(MSG* pMsg)
{
    ::DispatchMessage(pMsg);
    return TRUE;
}

void CQVTMemoEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == 13) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, static_cast<WPARAM>(enterCommandId), reinterpret_cast<LPARAM>(m_hWnd));
        return;
    }
    if (nChar == 27) {
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(UWM_FOCUS_ACTIVE_CHILD, 0, 0);
        return;
    }
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}
