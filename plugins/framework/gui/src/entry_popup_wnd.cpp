#include "framework/gui/EntryPopupWnd.h"

#include <string>

#include "winui/Dc.h"
#include "winui/WinGdiConst.h"
#include "winui/WinMessages.h"
#include "winui/WinStyles.h"
#include "winui/WinUser.h"
#include "winui/WndClass.h"

namespace framework {

namespace {

// On a memory context of the display: a window's context may not measure
// before the window is shown.
SIZE MeasureA(CFont* font) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
  const CSize extent = dc.GetTextExtent(std::string("A"));
  if (old != nullptr) dc.SelectObject(old);
  return {extent.cx, extent.cy};
}

}  // namespace

BEGIN_MESSAGE_MAP(CEntryPopupWnd, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

BOOL CEntryPopupWnd::Create(CWnd* parent, CWnd* owner, const RECT& rect, CFont* font) {
  static const LPCSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                                        static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH)));
  owner_ = owner;
  chars_ = 7;
  negative_ = TRUE;
  font_ = font;
  char_ = MeasureA(font);
  spinWidth_ = ::GetSystemMetrics(SM_CYHSCROLL);
  return CreateEx(0, windowClass, "", WS_CHILD | WS_CLIPSIBLINGS, rect, parent, 0);
}

void CEntryPopupWnd::Measure() {
  width_ = 2 * ::GetSystemMetrics(SM_CXEDGE) + char_.cx * chars_ + spinWidth_;
  height_ = char_.cy + char_.cy / 2;
}

int CEntryPopupWnd::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  Measure();
  SetWindowPos(nullptr, 0, 0, width_, height_, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  PrepareEdit();
  CEdit& edit = EntryEdit();
  if (!edit.CreateEx(WS_EX_CLIENTEDGE, "edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_RIGHT,
                     CRect(-width_, -height_, 0, 0), this, kEditId))
    return -1;
  edit.LimitText(chars_);
  if (font_ != nullptr) edit.SetFont(font_);
  edit.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  edit.ShowWindow(SW_SHOW);
  if (!spin_.Create(UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                    CRect(-spinWidth_, -height_, 0, 0), this, kSpinId))
    return -1;
  spin_.SetBase(10);
  spin_.SetBuddy(&edit);
  spin_.ShowWindow(SW_SHOW);
  ShowWindow(SW_HIDE);
  return 0;
}

void CEntryPopupWnd::Relayout(int chars) {
  chars_ = chars;
  Measure();
  constexpr UINT kKeep = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  SetWindowPos(nullptr, 0, 0, width_, height_, kKeep);
  CEdit& edit = EntryEdit();
  edit.SetWindowPos(nullptr, 0, 0, width_ - spinWidth_, height_, kKeep);
  spin_.SetWindowPos(nullptr, width_ - spinWidth_, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  edit.LimitText(chars_);
}

LRESULT CEntryPopupWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kValueEntered:
      if (owner_ != nullptr && owner_->GetSafeHwnd() != nullptr) owner_->SendMessage(kValueEntered, 0, 0);
      ShowWindow(SW_HIDE);
      return 0;
    case kValueCancelled:
      if (owner_ != nullptr && owner_->GetSafeHwnd() != nullptr) owner_->SendMessage(kValueCancelled, 0, 0);
      ShowWindow(SW_HIDE);
      if (CWnd* parent = GetParent()) parent->SetFocus();
      return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
  }
}

}  // namespace framework
