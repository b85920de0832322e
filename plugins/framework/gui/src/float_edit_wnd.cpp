#include "framework/gui/FloatEditWnd.h"

#include <string>

namespace framework {

CQVTFloatEditWnd::~CQVTFloatEditWnd() {
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

void CQVTFloatEditWnd::SetRangeAndValue(int position, int low, int high) {
  Spin().SetRange32(low, high);
  Spin().SetPos(static_cast<short>(position));
  edit_.SetFocus();
  edit_.SetWindowText(std::to_string(position).c_str());
  edit_.SetSel(8, 8);
}

void CQVTFloatEditWnd::SetDigits(int digits, BOOL allowNegative) {
  negative_ = allowNegative;
  edit_.m_bNegative = allowNegative;
  Relayout(digits + 1);
}

}  // namespace framework
