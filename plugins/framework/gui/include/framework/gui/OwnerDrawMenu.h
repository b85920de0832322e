// The older kit's popup menu that draws its items itself: one font for
// plain items and one for checked ones, and a text and background colour for
// normal and for selected items. Each item is added with MF_OWNERDRAW and a
// pointer to its text as its data; the text must outlive the menu.
#pragma once

#include "winui/Gdi.h"
#include "winui/Menu.h"

namespace framework::older {

class COwnerDrawMenu : public CMenu {
 public:
  COwnerDrawMenu(CFont* font, CFont* checkedFont, COLORREF text, COLORREF background, COLORREF selectedText,
                 COLORREF selectedBackground);

  // An empty popup menu whose background, submenus' included, is the background colour.
  BOOL CreatePopup();
  void MeasureItem(LPMEASUREITEMSTRUCT measure) override;
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

  SIZE CharacterSize() const { return charSize_; }

 private:
  CFont* font_;
  CFont* checkedFont_;
  SIZE charSize_{};
  COLORREF text_, background_, selectedText_, selectedBackground_;
  CBrush backgroundBrush_;
};

}  // namespace framework::older
