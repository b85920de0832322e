// A one-line edit shown in place that reports exactly once to its owner:
// code 1 when Enter confirmed the text (read it during the call), code 0
// when it closed otherwise (Escape, focus lost). The object frees itself
// after its window is gone; allocate it with new and forget it.
#pragma once

#include "winui/afxwin.h"

#include <memory>

class CQVTNotifyEdit;
using NotifyEditCallback = void (*)(CQVTNotifyEdit* edit, int code, DWORD cookie);

class CQVTNotifyEdit : public CEdit {
public:
    CQVTNotifyEdit() = default;

    // Without a rectangle the edit starts at (x, y), as wide as the wider of
    // the text and maxLength blanks (+8) and as high as the taller (+4).
    // face: a font of its own (pointTenths in tenths of a point), else the
    // default GUI font.
    BOOL Create(int x, int y, LPCSTR text, int maxLength, CWnd* parent, UINT id, NotifyEditCallback callback,
                DWORD cookie, LPCSTR face, int pointTenths, const RECT* rect, BOOL centre);

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnDestroy();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    void Close();

    std::unique_ptr<CFont> font_;
    NotifyEditCallback callback_ = nullptr;
    DWORD cookie_ = 0;
    BOOL inCallback_ = FALSE;
    BOOL closing_ = FALSE;
};
