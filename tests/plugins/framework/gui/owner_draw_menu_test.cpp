// The older kit's owner-drawn menu: item sizes from its font, the colours
// of plain and selected items, the checked item's font, its background, and
// drawing only for the actions it draws.
#include <gtest/gtest.h>

#include <string>

#include "framework/gui/OwnerDrawMenu.h"
#include "winui/Dc.h"
#include "winui/Session.h"
#include "winui/WinGdiConst.h"
#include "winui/WinUser.h"
#include "winui/WinUserConst.h"
#include "winui/Wnd.h"

namespace {

using framework::older::COwnerDrawMenu;

constexpr COLORREF kText = RGB(240, 240, 240), kBack = RGB(30, 30, 90), kSelText = RGB(0, 0, 0),
                   kSelBack = RGB(229, 124, 10);

juce::Colour Colour(COLORREF c) { return juce::Colour(GetRValue(c), GetGValue(c), GetBValue(c)); }

CSize Extent(CFont* font, const std::string& text) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* old = dc.SelectObject(font);
  const CSize size = dc.GetTextExtent(text);
  dc.SelectObject(old);
  return size;
}

// Pixels of the row that are not the colour.
int Unlike(const juce::Image& image, int top, int height, juce::Colour colour) {
  int n = 0;
  for (int y = top; y < top + height; ++y)
    for (int x = 0; x < image.getWidth(); ++x)
      if (image.getPixelAt(x, y).withAlpha(1.0f) != colour) ++n;
  return n;
}

class OwnerDrawMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Verdana");
    bold.CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Verdana");
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  }
  void TearDown() override { owner.DestroyWindow(); }

  CFont font, bold;
  CWnd owner;
  const char* first = "Peak";
  const char* second = "Peak";
  const char* third = "High shelf";
};

TEST_F(OwnerDrawMenuTest, ItemsAreAsTallAsTheirTextAndDrawnInTheirStatesColoursAndFonts) {
  COwnerDrawMenu menu(&font, &bold, kText, kBack, kSelText, kSelBack);
  EXPECT_EQ(menu.CharacterSize().cy, Extent(&font, "A").cy);
  ASSERT_TRUE(menu.CreatePopup());
  menu.AppendMenu(MF_OWNERDRAW, 1, first);
  menu.AppendMenu(MF_OWNERDRAW | MF_CHECKED, 2, second);
  menu.AppendMenu(MF_OWNERDRAW, 3, third);

  const juce::Image image = winui::RenderPopupMenu(menu, owner.m_hWnd, 3);
  const CSize peak = Extent(&font, " Peak"), shelf = Extent(&font, " High shelf");
  const int row = peak.cy + 4;
  ASSERT_EQ(image.getHeight(), 3 * row);
  EXPECT_EQ(image.getWidth(), shelf.cx + 4);
  ASSERT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/owner_draw_menu.png"));
  // Plain rows: text on the background; the selected row: text on the selected background.
  const int plainText = Unlike(image, 0, row, Colour(kBack));
  EXPECT_GT(plainText, 0);
  EXPECT_EQ(Unlike(image, 2 * row, 1, Colour(kSelBack)), 0);
  EXPECT_GT(Unlike(image, 2 * row, row, Colour(kSelBack)), 0);
  // The text starts 5 pixels in.
  for (int y = 0; y < row; ++y)
    for (int x = 0; x < 5; ++x) ASSERT_EQ(image.getPixelAt(x, y).withAlpha(1.0f), Colour(kBack)) << x << "," << y;
  // The same text checked, in the bold font, covers more pixels.
  EXPECT_GT(Unlike(image, row, row, Colour(kBack)), plainText);
}

TEST_F(OwnerDrawMenuTest, OnlyWholeItemAndSelectionDrawingsPaint) {
  COwnerDrawMenu menu(&font, &bold, kText, kBack, kSelText, kSelBack);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateBitmap(40, 20, 1, 32, nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, 40, 20, RGB(1, 2, 3));
  DRAWITEMSTRUCT draw{ODT_MENU, 0, 1, ODA_FOCUS, 0, nullptr, dc.GetSafeHdc(), RECT{0, 0, 40, 20},
                      reinterpret_cast<ULONG_PTR>(first)};
  menu.DrawItem(&draw);
  EXPECT_EQ(dc.GetPixel(1, 1), RGB(1, 2, 3));
  for (UINT action : {UINT{ODA_DRAWENTIRE}, UINT{ODA_SELECT}}) {
    dc.FillSolidRect(0, 0, 40, 20, RGB(1, 2, 3));
    draw.itemAction = action;
    draw.itemState = action == ODA_SELECT ? ODS_SELECTED : 0;
    menu.DrawItem(&draw);
    EXPECT_EQ(dc.GetPixel(1, 1), action == ODA_SELECT ? kSelBack : kBack);
  }
  dc.SelectObject(old);
}

}  // namespace
