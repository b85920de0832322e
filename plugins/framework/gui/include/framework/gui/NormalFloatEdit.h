// The numeric edit of the value-entry popup (scale 10, "%.1f" until
// SetDecimals): every typed character tells the parent with WM_COMMAND, a
// refused one reformats the shown text; Enter and Escape go to the parent as
// kValueEntered / kValueCancelled.
#pragma once

#include "framework/gui/FormatEdit.h"

namespace framework {

constexpr UINT kValueCancelled = 0xA00;
constexpr UINT kValueEntered = 0xA01;

class CNormalFloatEdit : public CFormatEdit {
  DECLARE_DYNCREATE(CNormalFloatEdit)

 public:
  CNormalFloatEdit();

  using CFormatEdit::Create;
  // clientEdge: a sunken edge around the edit.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, BOOL clientEdge, BOOL allowNegative);

  // Scale 10^n, format "%.nf".
  void SetDecimals(int n);

 protected:
  LRESULT OnChar(UINT ch) override;
  LRESULT OnKeyDown(WPARAM key, LPARAM lParam) override;

 private:
  char m_szFormat[24] = {};
};

}  // namespace framework
