#include "framework/gui/PanelCaptions.h"

#include <cstring>

#include "winui/WinGdiConst.h"

namespace framework {

void PanelCaptions::Create(std::span<const PanelCaption> captions, COLORREF colour, const char* face, int height,
                           BYTE charset) {
  items_.assign(captions.begin(), captions.end());
  colour_ = colour;
  font_.DeleteObject();
  titleFont_.DeleteObject();
  font_.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, charset, 0, 0, 0, 0, face);
  titleFont_.CreateFont(height * 3 / 2, 0, 0, 0, FW_BOLD, 0, 0, 0, charset, 0, 0, 0, 0, face);
}

void PanelCaptions::Draw(CDC* dc) {
  if (items_.empty()) return;
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = dc->SetTextColor(colour_);
  CFont* oldFont = dc->SelectObject(&font_);
  for (const PanelCaption& c : items_) {
    dc->SelectObject(&FontOf(c));
    RECT r = c.rect;
    dc->DrawText(c.text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  dc->SelectObject(oldFont);
  dc->SetTextColor(oldColour);
  dc->SetBkMode(oldMode);
}

bool PanelCaptions::Fits(CWnd* window, size_t i) {
  const PanelCaption& c = items_.at(i);
  CClientDC dc(window);
  CFont* oldFont = dc.SelectObject(&FontOf(c));
  const CSize size = dc.GetTextExtent(c.text, static_cast<int>(std::strlen(c.text)));
  dc.SelectObject(oldFont);
  return size.cx <= c.rect.right - c.rect.left && size.cy <= c.rect.bottom - c.rect.top + 2;
}

}  // namespace framework
