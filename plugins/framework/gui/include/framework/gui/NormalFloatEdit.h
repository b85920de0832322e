// The edit of the value-entry popup: shows value / scale with a printf
// format while a text query answers the scaled integer, so an up-down buddy
// steps in units of the last shown decimal and the owner reads no units.
// Enter and Escape go to the parent as kValueEntered / kValueCancelled.
#pragma once

#include <cstdint>
#include <string>

#include "winui/afxwin.h"

namespace framework {

constexpr UINT kValueCancelled = 0xA00;
constexpr UINT kValueEntered = 0xA01;

class CNormalFloatEdit : public CEdit {
 public:
  CNormalFloatEdit();

  // Scale 10^n, format "%.nf".
  void SetDecimals(int n);
  double Scale() const { return scale_; }
  const char* Format() const { return format_; }

  // value x scale toward zero, held within 32 bits instead of wrapping.
  static int32_t ScaledInteger(double value, double scale);

  BOOL m_bNegative = FALSE;

  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::string ShownText();
  double Parse();
  void Show(double value);
  void Store(double value);
  void Commit();
  void SendToParent(UINT message, WPARAM wParam);
  LRESULT OnChar(UINT ch, LPARAM lParam);

  std::string value_;
  char ownFormat_[24] = {};
  const char* format_ = "%.1f";
  double scale_ = 10.0;
  double min_;
  double max_;
};

}  // namespace framework
