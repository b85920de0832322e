#include "shellui/HotKeyEdit.h"

#include "shellui/ShortcutAccelerators.h"

#include "resource_shortcutdlg.h"

namespace {

unsigned HeldModifiers()
{
    unsigned modifiers = 0;
    if (GetKeyState(VK_CONTROL) < 0)
        modifiers |= kShortcutCtrl;
    if (GetKeyState(VK_SHIFT) < 0)
        modifiers |= kShortcutShift;
    if (GetKeyState(VK_MENU) < 0)
        modifiers |= kShortcutAlt;
    return modifiers;
}

// The caret stands after "None" (four characters) when no key is shown.
constexpr int kNoneCaret = 4;

} // namespace

IMPLEMENT_DYNAMIC(CQVTHotKeyEdit, CEdit)

BEGIN_MESSAGE_MAP(CQVTHotKeyEdit, CEdit)
ON_WM_KEYDOWN()
ON_WM_SYSKEYDOWN()
ON_WM_KEYUP()
ON_WM_SYSKEYUP()
ON_WM_CHAR()
ON_MESSAGE(WM_SYSCHAR, &CQVTHotKeyEdit::OnSysChar)
END_MESSAGE_MAP()

CQVTHotKeyEdit::CQVTHotKeyEdit(KeyDownHandler onKeyDown) : onKeyDown_(std::move(onKeyDown)) {}

void CQVTHotKeyEdit::SetValue(ShortcutKeyValue value)
{
    Take(ShortcutVirtualKey(value), ShortcutModifiers(value));
}

BOOL CQVTHotKeyEdit::PreTranslateMessage(MSG* pMsg)
{
    // Every message of the edit goes to the edit itself, so Tab, Enter,
    // Escape and Alt combinations become keys instead of moving the focus or
    // closing the dialog.
    if (pMsg->hwnd != m_hWnd)
        return FALSE;
    ::DispatchMessage(pMsg);
    return TRUE;
}

void CQVTHotKeyEdit::OnKeyDown(UINT nChar, UINT, UINT)
{
    KeyDown(nChar);
}

void CQVTHotKeyEdit::OnSysKeyDown(UINT nChar, UINT, UINT)
{
    KeyDown(nChar);
}

void CQVTHotKeyEdit::OnKeyUp(UINT, UINT, UINT)
{
    KeyUp();
}

void CQVTHotKeyEdit::OnSysKeyUp(UINT, UINT, UINT)
{
    KeyUp();
}

void CQVTHotKeyEdit::OnChar(UINT, UINT, UINT) {}

LRESULT CQVTHotKeyEdit::OnSysChar(WPARAM, LPARAM)
{
    return 0;
}

void CQVTHotKeyEdit::KeyDown(UINT virtualKey)
{
    const unsigned modifiers = HeldModifiers();
    // Shift, Ctrl and Alt alone are modifiers, not keys.
    const unsigned key = virtualKey >= VK_SHIFT && virtualKey <= VK_MENU ? 0 : virtualKey;
    if (onKeyDown_)
        onKeyDown_(MakeShortcutKeyValue(key, modifiers));
    Take(key, modifiers);
}

void CQVTHotKeyEdit::KeyUp()
{
    // A key once pressed stays; before that the edit follows the modifiers
    // still held, so releasing Ctrl alone returns to no key.
    if (ShortcutVirtualKey(value_) != 0)
        return;
    Take(0, HeldModifiers());
}

void CQVTHotKeyEdit::Take(unsigned virtualKey, unsigned modifiers)
{
    std::string text;
    FormatShortcutText(virtualKey, modifiers, text);
    if ((virtualKey || modifiers) && !text.empty()) {
        value_ = MakeShortcutKeyValue(virtualKey, modifiers);
        SetWindowText(text.c_str());
        const int end = static_cast<int>(text.size());
        SetSel(end, end);
        return;
    }
    value_ = 0;
    SetWindowText(winui::LoadResourceString(IDS_KEY_NONE).c_str());
    SetSel(kNoneCaret, kNoneCaret);
}
