// Single-line edits for typing one number. The shown text is the value
// through a printf format (decimals, maybe a unit); a text query answers the
// value times the scale as a whole number, so an up-down buddy steps in units
// of the last shown decimal and the owner reads the value without units.
// Typed characters are filtered; a commit clamps to the range, shows the
// formatted value and sends WM_COMMAND (id, 0) to the parent.
#pragma once

#include <cstdint>
#include <string>

#include "winui/afxwin.h"

namespace framework {

class CFormatEdit : public CEdit {
  DECLARE_DYNCREATE(CFormatEdit)

 public:
  CFormatEdit();

  void SetNegativeAllowed(int allow) { m_bNegative = allow != 0 ? TRUE : FALSE; }
  // Kept only when min < max.
  void SetRange(double min, double max);

  double Scale() const { return m_dScale; }
  const char* Format() const { return m_pszFormat; }
  double Min() const { return m_dMin; }
  double Max() const { return m_dMax; }

  // value x scale toward zero, held within 32 bits instead of wrapping.
  static int32_t ScaledInteger(double value, double scale);

  void Commit();

  BOOL m_bNegative = FALSE;

  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  CFormatEdit(const char* format, double scale);

  static bool Accepted(UINT ch, BOOL negative);
  // Sets the text limit to digits + extra, one more with a minus sign.
  void LimitDigits(int digits, int extra);

  std::string ShownText();
  // The shown text as a number, held within the largest finite double.
  double Parse();
  std::string Formatted(double value) const;
  void Show(const std::string& text);
  void StoreScaled(double value) { m_strValue = std::to_string(ScaledInteger(value, m_dScale)); }
  double Clamped(double value) const;
  void SendToParent(UINT message);
  void PostToParent(UINT message);

  virtual LRESULT OnChar(UINT ch);
  virtual LRESULT OnKeyDown(WPARAM key, LPARAM lParam);

  std::string m_strValue;
  const char* m_pszFormat = "%.1fmm";
  double m_dScale = 1.0;  // every user builds a subclass, which sets its own
  double m_dMax;
  double m_dMin;
};

}  // namespace framework
