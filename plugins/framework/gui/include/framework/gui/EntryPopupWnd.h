// What the two entry popups share: a hidden child window sized to the font
// and a character count, an edit with an up-down control at its right edge,
// and the owner told of Enter (kValueEntered) and Escape (kValueCancelled)
// with both parameters 0, after which the popup hides.
#pragma once

#include "framework/gui/NormalFloatEdit.h"
#include "winui/Controls.h"
#include "winui/MessageMap.h"
#include "winui/Wnd.h"

namespace framework {

class CEntryPopupWnd : public CWnd {
 public:
  static constexpr UINT kSpinId = 18000;
  static constexpr UINT kEditId = 18001;

  using CWnd::Create;
  // Hidden, a child of parent; seven characters and a minus sign until told.
  BOOL Create(CWnd* parent, CWnd* owner, const RECT& rect, CFont* font);

  CSpinButtonCtrl& Spin() { return spin_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Chars() const { return chars_; }

 protected:
  virtual CEdit& EntryEdit() = 0;
  // Settings the edit takes before its window exists.
  virtual void PrepareEdit() = 0;
  // Window, edit and up-down laid out for that many characters.
  void Relayout(int chars);

  afx_msg int OnCreate(LPCREATESTRUCT create);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

  BOOL negative_ = TRUE;

 private:
  void Measure();

  int width_ = 0;
  int height_ = 0;
  SIZE char_{};
  int spinWidth_ = 0;
  CSpinButtonCtrl spin_;
  CWnd* owner_ = nullptr;
  int chars_ = 7;
  CFont* font_ = nullptr;
};

}  // namespace framework
