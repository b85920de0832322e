// The words printed on an editor's panel: the plug-in's name and what each
// control sets, drawn over the background before the controls.
#pragma once

#include <span>
#include <vector>

#include "winui/Dc.h"
#include "winui/Gdi.h"
#include "winui/Wnd.h"

namespace framework {

struct PanelCaption {
  const char* text;
  RECT rect;  // the text is centred in it on one line
  bool title = false;
};

class PanelCaptions {
 public:
  // Captions in the face and character height given; titles in the same face,
  // bold and half as tall again.
  void Create(std::span<const PanelCaption> captions, COLORREF colour, const char* face = "Verdana", int height = -9,
              BYTE charset = DEFAULT_CHARSET);
  void Draw(CDC* dc);

  std::span<const PanelCaption> Items() const { return items_; }
  COLORREF Colour() const { return colour_; }
  // Whether caption i's text, in its font, is no wider than its rectangle
  // and at most two pixels taller.
  bool Fits(CWnd* window, size_t i);

 private:
  CFont& FontOf(const PanelCaption& c) { return c.title ? titleFont_ : font_; }

  std::vector<PanelCaption> items_;
  COLORREF colour_ = RGB(255, 255, 255);
  CFont font_, titleFont_;
};

}  // namespace framework
