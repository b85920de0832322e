// The older kit's switches: toggling on the press, momentary release,
// double clicks as second presses, stepping states and what each draws.
#include "KitFixture.h"
#include "framework/gui/BitmapSwitch.h"

namespace {

using framework::older::CBitmapSwitch;
using framework::older::CStateBitmapSwitch;

class OlderSwitchTest : public KitTest {
 protected:
  static void Record4(int id, float value, void* user, int) { static_cast<KitTest*>(user)->reports.push_back({id, value}); }
  // A strip of n images of 8 x 4, image k filled with red 16 x (k + 1).
  static HBITMAP Strip(int n, uint32_t base) {
    std::vector<uint32_t> rows(static_cast<size_t>(8 * 4 * n));
    for (int k = 0; k < n; ++k)
      for (int i = 0; i < 32; ++i) rows[static_cast<size_t>(k * 32 + i)] = base + (static_cast<uint32_t>(16 * (k + 1)) << 16);
    return Pixels(8, 4 * n, rows);
  }
};

constexpr RECT kRect = {4, 4, 12, 8};

TEST_F(OlderSwitchTest, ClicksToggleOnThePressAndMomentarySwitchesBackOnRelease) {
  CBitmapSwitch sw;
  sw.Init(&kRect, nullptr, nullptr, nullptr, 0, 1, nullptr, 0, &Record4, this, 0);
  sw.OnLButtonDown(nullptr);
  sw.OnLButtonUp(CPoint(0, 0), nullptr);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FLOAT_EQ(reports[0].value, 1.0f);
  sw.OnLButtonDown(nullptr);  // a double click: the press, then a second press
  sw.OnLButtonUp(CPoint(0, 0), nullptr);
  sw.OnLButtonDblClk(nullptr);
  sw.OnLButtonUp(CPoint(0, 0), nullptr);
  EXPECT_FLOAT_EQ(sw.value, 1.0f);
  EXPECT_EQ(reports.size(), 3u);

  reports.clear();
  CBitmapSwitch push;
  push.Init(&kRect, nullptr, nullptr, nullptr, 0, 2, nullptr, 0, &Record4, this, 1);
  push.OnLButtonDown(nullptr);
  push.OnLButtonUp(CPoint(0, 0), nullptr);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_FLOAT_EQ(reports[0].value, 1.0f);
  EXPECT_FLOAT_EQ(reports[1].value, 0.0f);

  reports.clear();
  CBitmapSwitch fixed;
  fixed.Init(&kRect, nullptr, nullptr, nullptr, 0, 3, nullptr, 1, &Record4, this, 0);
  fixed.OnLButtonDown(nullptr);
  fixed.SetValue(0.0f, nullptr, TRUE);  // the current value: no report
  EXPECT_TRUE(reports.empty());
}

TEST_F(OlderSwitchTest, ThePressedImageIsTheLowerHalfUnlessTheStripIsOneImage) {
  CBitmap off, on;
  off.Attach(Strip(2, 0x000000));
  on.Attach(Strip(2, 0x000040));
  CBitmapSwitch sw;
  sw.Init(&kRect, nullptr, &off, &on, 0, 1, nullptr, 0, &Record4, this, 0);
  Canvas canvas(20, 20, 0x00FF00);
  sw.Draw(&canvas.dc);
  EXPECT_EQ(canvas.At(4, 4), 0x100000u);
  sw.OnLButtonDown(&canvas.dc);  // pressed and on
  EXPECT_EQ(canvas.At(4, 4), 0x200040u);
  sw.OnLButtonUp(CPoint(0, 0), &canvas.dc);
  EXPECT_EQ(canvas.At(4, 4), 0x100040u);
  EXPECT_EQ(canvas.At(4, 8), 0x00FF00u);

  CBitmap single;
  single.Attach(Strip(1, 0x000080));
  const RECT tall = {4, 4, 12, 8};
  CBitmapSwitch whole;
  whole.Init(&tall, nullptr, &single, &single, 0, 1, nullptr, 0, &Record4, this, 0);
  whole.pressed = 1;
  whole.Draw(&canvas.dc);
  EXPECT_EQ(whole.pressed, 0);
  EXPECT_EQ(canvas.At(4, 7), 0x100080u);
}

TEST_F(OlderSwitchTest, SteppingSwitchesCycleOnTheRelease) {
  CBitmap strip;
  strip.Attach(Strip(4, 0));
  CStateBitmapSwitch sw;
  sw.Init(&kRect, nullptr, &strip, &strip, 0, 5, nullptr, 0, &Record4, this, 3);
  std::vector<float> values;
  for (int i = 0; i < 4; ++i) {
    sw.OnLButtonDown(nullptr);
    EXPECT_EQ(reports.size(), static_cast<size_t>(i));  // the press does not change the value
    sw.OnLButtonUp(CPoint(0, 0), nullptr);
    values.push_back(sw.value);
  }
  EXPECT_FLOAT_EQ(values[0], 0.5f);
  EXPECT_FLOAT_EQ(values[1], 1.0f);
  EXPECT_FLOAT_EQ(values[2], 0.0f);
  EXPECT_FLOAT_EQ(values[3], 0.5f);

  CStateBitmapSwitch four;
  four.Init(&kRect, nullptr, &strip, &strip, 0, 6, nullptr, 0, &Record4, this, 4);
  Canvas canvas(20, 20, 0x00FF00);
  std::vector<uint32_t> shown;
  for (int i = 0; i < 5; ++i) {
    four.Draw(&canvas.dc);
    shown.push_back(canvas.At(5, 5) >> 16);
    four.OnLButtonDown(nullptr);
    four.OnLButtonUp(CPoint(0, 0), nullptr);
  }
  EXPECT_EQ(shown, (std::vector<uint32_t>{0x10, 0x20, 0x30, 0x40, 0x10}));
}

}  // namespace
