#include "framework/gui/NormalFloatEdit.h"

#include "edit_typing.h"

#include <cmath>
#include <cstdio>

#include "winui/WinKeys.h"
#include "winui/WinMessages.h"
#include "winui/WinStyles.h"

namespace framework {

IMPLEMENT_DYNCREATE(CNormalFloatEdit, CFormatEdit)

CNormalFloatEdit::CNormalFloatEdit() : CFormatEdit("%.1f", 10.0) {}

BOOL CNormalFloatEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, BOOL clientEdge, BOOL allowNegative) {
  m_bNegative = allowNegative;
  if (clientEdge == FALSE) return CEdit::Create(style, rect, parent, id);
  return CreateEx(WS_EX_CLIENTEDGE, "edit", "", style, rect, parent, id);
}

void CNormalFloatEdit::SetDecimals(int n) {
  m_dScale = std::pow(10.0, n);
  std::snprintf(m_szFormat, sizeof m_szFormat, "%%.%df", n);
  m_pszFormat = m_szFormat;
}

LRESULT CNormalFloatEdit::OnChar(UINT ch) {
  if (ch == '\r' || ch == 27) return 0;  // their key-down told the parent
  if (Accepted(ch, m_bNegative)) {
    TypeIntoEdit(*this, ch);
    StoreScaled(Parse());
  } else {
    const double value = Parse();  // only the double's own limits, not the range
    Show(Formatted(value));
    StoreScaled(value);
  }
  SendToParent(WM_COMMAND);
  return 0;
}

LRESULT CNormalFloatEdit::OnKeyDown(WPARAM key, LPARAM lParam) {
  if (key == VK_RETURN) {
    SendToParent(kValueEntered);
    return 0;
  }
  if (key == VK_ESCAPE) {
    SendToParent(kValueCancelled);
    return 0;
  }
  return CFormatEdit::OnKeyDown(key, lParam);
}

}  // namespace framework
