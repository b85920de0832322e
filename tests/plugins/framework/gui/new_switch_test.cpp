// The newer kit's switch: the click and state-update rules and what each
// state, the mask and the disabled look draw.
#include "KitFixture.h"
#include "framework/gui/NewBitmapSwitch.h"

namespace {

using framework::CNewBitmapSwitch;

class SwitchTest : public KitTest {
 protected:
  void SetUp() override {
    // Two rows of 10 x 5: the top row and the pressed row differ.
    off_.Attach(TwoRows(0x200000, 0x210000));
    on_.Attach(TwoRows(0x00C000, 0x00C100));
    sw.id = 9;
    sw.offBitmap = &off_;
    sw.onBitmap = &on_;
    sw.enabled = 1;
    sw.hitRect = RECT{20, 30, 30, 35};
    sw.callback = &Record;
    sw.user = this;
  }
  static HBITMAP TwoRows(uint32_t top, uint32_t bottom) {
    std::vector<uint32_t> rows(100, top);
    for (size_t i = 50; i < 100; ++i) rows[i] = bottom;
    return Pixels(10, 10, rows);
  }
  CBitmap off_, on_;
  CNewBitmapSwitch sw;
};

TEST_F(SwitchTest, ClicksToggleAndReport) {
  EXPECT_TRUE(sw.Click());
  EXPECT_EQ(sw.state, 1);
  EXPECT_TRUE(sw.Click());
  EXPECT_EQ(sw.state, 0);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].id, 9);
  EXPECT_FLOAT_EQ(reports[0].value, 1.0f);
  EXPECT_FLOAT_EQ(reports[1].value, 0.0f);
}

TEST_F(SwitchTest, OneWayAndDisabledSwitchesHoldTheirState) {
  sw.oneWay = 1;
  sw.state = 1;
  EXPECT_FALSE(sw.Click());
  sw.TakeState(0);
  EXPECT_EQ(sw.state, 1);
  sw.oneWay = 0;
  sw.enabled = 0;
  EXPECT_FALSE(sw.Click());
  sw.TakeState(0);
  EXPECT_EQ(sw.state, 1);
  EXPECT_TRUE(reports.empty());
  sw.enabled = 1;
  sw.TakeState(0);  // an update makes no report
  EXPECT_EQ(sw.state, 0);
  EXPECT_TRUE(reports.empty());
}

TEST_F(SwitchTest, TheHitRectangleTakesItsTopLeftButNotItsBottomRight) {
  EXPECT_TRUE(sw.Contains(POINT{20, 30}));
  EXPECT_TRUE(sw.Contains(POINT{29, 34}));
  EXPECT_FALSE(sw.Contains(POINT{30, 34}));
  EXPECT_FALSE(sw.Contains(POINT{29, 35}));
}

TEST_F(SwitchTest, DrawShowsTheStateRowAndTheDisabledLook) {
  Canvas canvas(60, 60, 0x0000FF);
  sw.Draw(&canvas.dc);
  EXPECT_EQ(canvas.At(20, 30), 0x200000u);
  EXPECT_EQ(canvas.At(29, 34), 0x200000u);
  EXPECT_EQ(canvas.At(29, 35), 0x0000FFu);  // one row high
  sw.state = 1;
  sw.Draw(&canvas.dc);
  EXPECT_EQ(canvas.At(25, 32), 0x00C000u);
  sw.row = 1;
  sw.Draw(&canvas.dc);
  EXPECT_EQ(canvas.At(25, 32), 0x00C100u);
  sw.enabled = 0;  // no disabled bitmap: the off bitmap's top row, whatever the state
  sw.Draw(&canvas.dc);
  EXPECT_EQ(canvas.At(25, 32), 0x200000u);
  CBitmap disabled;
  disabled.Attach(Solid(6, 3, 0x777777));
  sw.disabledBitmap = &disabled;
  Canvas fresh(60, 60, 0x0000FF);
  sw.Draw(&fresh.dc);
  EXPECT_EQ(fresh.At(25, 32), 0x777777u);
  EXPECT_EQ(fresh.At(26, 32), 0x0000FFu);
}

TEST_F(SwitchTest, WhereTheMaskIsWhiteTheBackgroundStays) {
  // Mask: left half black (image), right half white (window shows through).
  std::vector<uint32_t> rows(100);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) rows[static_cast<size_t>(y * 10 + x)] = x < 5 ? 0x000000 : 0xFFFFFF;
  CBitmap mask;
  mask.Attach(Pixels(10, 10, rows));
  sw.maskBitmap = &mask;
  Canvas canvas(60, 60, 0x3050A0);
  sw.Draw(&canvas.dc);
  EXPECT_EQ(canvas.At(21, 31), 0x200000u);
  EXPECT_EQ(canvas.At(27, 31), 0x3050A0u);
}

}  // namespace
