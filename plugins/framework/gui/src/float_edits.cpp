#include "framework/gui/FloatEdits.h"

#include "edit_typing.h"

namespace framework {

IMPLEMENT_DYNCREATE(CFloatEdit, CFormatEdit)
IMPLEMENT_DYNCREATE(CFloatEdit2, CFormatEdit)
IMPLEMENT_DYNCREATE(CPointEdit, CFormatEdit)
IMPLEMENT_DYNCREATE(CMiliSecondEdit, CFormatEdit)

LRESULT CFloatEdit2::OnChar(UINT ch) {
  if (Accepted(ch, m_bNegative)) {
    TypeIntoEdit(*this, ch);
    m_strValue = Formatted(Parse());
  } else {
    const std::string text = Formatted(Clamped(Parse()));
    Show(text);
    m_strValue = text;
  }
  PostToParent(kChanged);
  return 0;
}

}  // namespace framework
