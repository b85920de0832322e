// The older plug-ins' numeric edits, each a format and a scale over the base
// edit, with a text limit of the digits plus what the format adds around them.
#pragma once

#include "framework/gui/FormatEdit.h"

namespace framework {

// Millimetres in hundredths: "%.1fmm", scale 100.
class CFloatEdit : public CFormatEdit {
  DECLARE_DYNCREATE(CFloatEdit)

 public:
  CFloatEdit() : CFormatEdit("%.1fmm", 100.0) {}
  void SetDigits(int digits) { LimitDigits(digits, 4); }
};

// "%.1f", scale 1; the value text is the formatted text, and every accepted
// character and every commit by a refused one posts kChanged.
class CFloatEdit2 : public CFormatEdit {
  DECLARE_DYNCREATE(CFloatEdit2)

 public:
  static constexpr UINT kChanged = 0xA01;

  CFloatEdit2() : CFormatEdit("%.1f", 1.0) {}
  void SetDigits(int digits) { LimitDigits(digits, 2); }

 protected:
  LRESULT OnChar(UINT ch) override;
};

// Points in tenths: "%.1f" and the half-width katakana word for point.
class CPointEdit : public CFormatEdit {
  DECLARE_DYNCREATE(CPointEdit)

 public:
  CPointEdit() : CFormatEdit("%.1f\uFF8E\uFF9F\uFF72\uFF9D\uFF84", 10.0) {}
  void SetDigits(int digits) { LimitDigits(digits, 7); }
};

// Whole milliseconds: "%.0fms", scale 1.
class CMiliSecondEdit : public CFormatEdit {
  DECLARE_DYNCREATE(CMiliSecondEdit)

 public:
  CMiliSecondEdit() : CFormatEdit("%.0fms", 1.0) {}
  void SetDigits(int digits) { LimitDigits(digits, 2); }
};

}  // namespace framework
