// What the numeric edits share: which characters they take, putting a typed
// character in, and the keys they handle themselves.
#pragma once

#include "winui/afxwin.h"

namespace numeric_typing {

// Digits, backspace, the full stop, and the minus sign when allowed.
bool IsNumberCharacter(UINT ch, BOOL negativeAllowed);

// Inserts the character at the caret (over the selection), or for a
// backspace removes the selection or the character before the caret.
void TypeCharacter(CEdit& edit, UINT ch);

// WM_COMMAND with the edit's id to its parent.
void SendChangeToParent(CWnd& edit);
// A private message with the edit's id to its parent, sent or posted.
void SendToParent(CWnd& edit, UINT message);
void PostToParent(CWnd& edit, UINT message);

// Characters and the Enter, Escape, Up and Down keys go straight to the
// edit so no accelerator or dialog key acts on them; other keys (Tab, the
// caret keys) take the normal path to the edit's own handling.
BOOL DispatchOwnKeys(CWnd& edit, MSG* msg);

// The shown text, bypassing any stored text, at most capacity - 1 characters.
std::string ShownText(const CWnd& edit, int capacity);

} // namespace numeric_typing
