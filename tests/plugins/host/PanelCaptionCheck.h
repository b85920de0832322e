// Checks of an editor's printed words on a headless render: every caption's
// rectangle holds pixels of the caption colour on a background of another,
// and every text fits its rectangle in the window's fonts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "framework/gui/PanelCaptions.h"
#include "winui/Session.h"

inline int ColourDistance(juce::Colour a, COLORREF b) {
  return std::abs(a.getRed() - GetRValue(b)) + std::abs(a.getGreen() - GetGValue(b)) +
         std::abs(a.getBlue() - GetBValue(b));
}

// Pixels nearer the caption colour than half way from the rectangle's most
// common colour (its background) to it.
inline int CaptionInkPixels(const juce::Image& image, const RECT& r, COLORREF colour) {
  std::map<uint32_t, int> counts;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) ++counts[image.getPixelAt(x, y).getARGB()];
  const auto most = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  const int half = ColourDistance(juce::Colour(most->first), colour) / 2;
  int ink = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (ColourDistance(image.getPixelAt(x, y), colour) < half) ++ink;
  return ink;
}

inline void ExpectCaptionsPrinted(CWnd* window, framework::PanelCaptions& captions, size_t atLeast) {
  ASSERT_GE(captions.Items().size(), atLeast);
  const juce::Image image = winui::RenderWindow(window->GetSafeHwnd());
  for (size_t i = 0; i < captions.Items().size(); ++i) {
    const framework::PanelCaption& c = captions.Items()[i];
    const RECT& r = c.rect;
    ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= image.getWidth() && r.bottom <= image.getHeight()) << c.text;
    const int ink = CaptionInkPixels(image, r, captions.Colour());
    const int area = (r.right - r.left) * (r.bottom - r.top);
    EXPECT_GE(ink, 3) << c.text;
    EXPECT_LT(ink, area * 3 / 5) << c.text << ": the caption's colour fills its rectangle";
    EXPECT_TRUE(captions.Fits(window, i)) << c.text << " is larger than its rectangle";
  }
}
