// The popup an editor opens over a value field to take a typed value: a
// right-aligned numeric edit whose up-down steps one unit of the last shown
// decimal. The owner reads the entry as the scaled integer of the edit.
#pragma once

#include "framework/gui/EntryPopupWnd.h"
#include "framework/gui/NormalFloatEdit.h"

namespace framework {

class CQVTFloatEditWnd : public CEntryPopupWnd {
 public:
  ~CQVTFloatEditWnd() override;

  // All three already multiplied by the edit's scale.
  void SetRangeAndValue(int position, int low, int high);
  void SetDigits(int digits, BOOL allowNegative);
  // Shown over rect with its text selected, one decimal, value and range in
  // real units, signed.
  void ShowOneDecimalAt(const RECT& rect, double value, double low, double high, int digits);

  CNormalFloatEdit& Edit() { return edit_; }

 protected:
  CEdit& EntryEdit() override { return edit_; }
  void PrepareEdit() override { edit_.m_bNegative = negative_; }

 private:
  CNormalFloatEdit edit_;
};

}  // namespace framework
