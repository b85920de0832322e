// The key-capture edit of the shortcut settings dialog: shows the key
// combination being pressed and keeps it as a shortcut key value. Typing
// never inserts text, and the keys never reach the dialog's navigation.
#pragma once

#include "shellui/ShortcutTables.h"
#include "winui/afxwin.h"

#include <functional>

class CQVTHotKeyEdit : public CEdit {
    DECLARE_DYNAMIC(CQVTHotKeyEdit)
public:
    // Called on every key down with the value the key makes, before the
    // edit takes it.
    using KeyDownHandler = std::function<void(ShortcutKeyValue)>;
    explicit CQVTHotKeyEdit(KeyDownHandler onKeyDown = {});

    ShortcutKeyValue GetValue() const { return value_; }
    // Shows the value's text, or "None" for no key.
    void SetValue(ShortcutKeyValue value);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnSysChar(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void KeyDown(UINT virtualKey);
    void KeyUp();
    void Take(unsigned virtualKey, unsigned modifiers);

    ShortcutKeyValue value_ = 0;
    KeyDownHandler onKeyDown_;
};
