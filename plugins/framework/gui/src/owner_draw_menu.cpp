#include "framework/gui/OwnerDrawMenu.h"

#include <string>

#include "winui/Dc.h"
#include "winui/WinGdiConst.h"
#include "winui/WinUser.h"
#include "winui/WinUserConst.h"

namespace framework::older {

namespace {

// Measured on a memory context: a window-less client context has no font metrics.
CSize TextExtent(CFont* font, const std::string& text) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
  const CSize size = dc.GetTextExtent(text);
  if (old != nullptr) dc.SelectObject(old);
  return size;
}

}  // namespace

COwnerDrawMenu::COwnerDrawMenu(CFont* font, CFont* checkedFont, COLORREF text, COLORREF background,
                               COLORREF selectedText, COLORREF selectedBackground)
    : font_(font),
      checkedFont_(checkedFont),
      text_(text),
      background_(background),
      selectedText_(selectedText),
      selectedBackground_(selectedBackground) {
  const CSize a = TextExtent(font_, "A");
  charSize_ = SIZE{a.cx, a.cy};
}

BOOL COwnerDrawMenu::CreatePopup() {
  if (CreatePopupMenu() == FALSE) return FALSE;
  if (backgroundBrush_.GetSafeHandle() == nullptr) backgroundBrush_.CreateSolidBrush(background_);
  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_APPLYTOSUBMENUS | MIM_BACKGROUND;
  info.hbrBack = static_cast<HBRUSH>(backgroundBrush_);
  return SetMenuInfo(&info);
}

void COwnerDrawMenu::MeasureItem(LPMEASUREITEMSTRUCT measure) {
  const char* text = reinterpret_cast<const char*>(measure->itemData);
  const CSize size = TextExtent(font_, std::string(" ") + (text != nullptr ? text : ""));
  measure->itemWidth = static_cast<UINT>(size.cx + 4);
  measure->itemHeight = static_cast<UINT>(size.cy + 4);
}

void COwnerDrawMenu::DrawItem(LPDRAWITEMSTRUCT draw) {
  if ((draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0) return;
  CDC* dc = CDC::FromHandle(draw->hDC);
  if (dc == nullptr) return;
  CFont* chosen = (draw->itemState & ODS_CHECKED) != 0 ? checkedFont_ : font_;
  CFont* old = chosen != nullptr ? dc->SelectObject(chosen) : nullptr;
  RECT textRect = draw->rcItem;
  textRect.left += 5;
  const bool selected = (draw->itemState & ODS_SELECTED) != 0;
  dc->FillSolidRect(&draw->rcItem, selected ? selectedBackground_ : background_);
  dc->SetTextColor(selected ? selectedText_ : text_);
  dc->SetBkMode(TRANSPARENT);
  const char* text = reinterpret_cast<const char*>(draw->itemData);
  dc->DrawText(text != nullptr ? text : "", -1, &textRect, DT_SINGLELINE | DT_VCENTER);
  if (old != nullptr) dc->SelectObject(old);
}

}  // namespace framework::older
