// An edit whose Enter sends its parent a command and whose Escape gives
// the focus back to the main frame; the editor windows rename programs in it.
#pragma once

#include "winui/afxwin.h"

constexpr UINT UWM_FOCUS_ACTIVE_CHILD = 0x700;

class CQVTMemoEdit : public CEdit {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int enterCommandId = 0;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};
