#include "edit_typing.h"

namespace framework {

void TypeIntoEdit(CEdit& edit, UINT ch) {
  if (ch == 8) {
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    if (start == end) {
      if (start == 0) return;
      edit.SetSel(start - 1, start);
    }
    edit.ReplaceSel("");
    return;
  }
  const char text[2] = {static_cast<char>(ch), 0};
  edit.ReplaceSel(text);
}

}  // namespace framework
