// Puts a typed character into an edit at the caret (over the selection), or
// for a backspace removes the selection or the character before the caret.
// The edits do it themselves so the text is complete when they read it.
#pragma once

#include "winui/Controls.h"

namespace framework {

void TypeIntoEdit(CEdit& edit, UINT ch);

}  // namespace framework
