// A whole number typed into a popup: the edit keeps its text a plain
// decimal integer, clamps it into its range on Enter, steps by 10 with Up
// and Down, and takes only digit keys. Its popup is laid out and talks to
// its owner as the value-entry popup does.
#pragma once

#include <cstdint>

#include "framework/gui/EntryPopupWnd.h"

namespace framework {

class CQVTSpinEdit : public CEdit {
 public:
  int32_t m_nMin = 0;
  int32_t m_nMax = 0;
  BOOL m_bNegative = FALSE;
  int32_t m_nNotifyId = 0;
  // Leaving the edit puts its text back into the range.
  BOOL m_bClampOnLeave = TRUE;

  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int32_t TextValue();
  int32_t Clamped(int64_t value) const;
  void SetValueText(int32_t value);
  void SendToParent(UINT message, LPARAM lParam);
  LRESULT OnKeyDown(UINT key, LPARAM lParam);
  LRESULT OnChar(UINT ch, LPARAM lParam);
};

class CQVTSpinEditWnd : public CEntryPopupWnd {
 public:
  ~CQVTSpinEditWnd() override;

  void SetRangeAndValue(int value, int min, int max);
  // Four characters; the flag stays the popup's own.
  void SetDigits(BOOL allowNegative);

  CQVTSpinEdit& Edit() { return edit_; }

 protected:
  CEdit& EntryEdit() override { return edit_; }
  void PrepareEdit() override;

 private:
  CQVTSpinEdit edit_;
};

}  // namespace framework
