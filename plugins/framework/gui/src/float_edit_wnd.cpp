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

void CQVTFloatEditWnd::ShowOneDecimalAt(const RECT& rect, double value, double low, double high, int digits) {
  edit_.SetDecimals(1);
  const double scale = edit_.Scale();
  SetRangeAndValue(static_cast<int>(value * scale), static_cast<int>(low * scale), static_cast<int>(high * scale));
  SetDigits(digits, TRUE);
  SetWindowPos(nullptr, rect.left + 1, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  edit_.SetSel(0, -1);
  ShowWindow(SW_SHOW);
}

}  // namespace framework
