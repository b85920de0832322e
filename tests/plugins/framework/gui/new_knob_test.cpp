// The film-strip knob: pointer angle to value with the end-stop rules, the
// logarithmic and frequency laws, and the frame a value draws.
#include <cmath>

#include "KitFixture.h"
#include "framework/gui/NewBitmapKnob.h"

namespace {

using framework::CBitmapFreqKnob;
using framework::CQVTNewBitmapTumamiDC;

constexpr RECT kRect = {100, 100, 134, 134};  // centre (117, 117)

class KnobTest : public KitTest {
 protected:
  template <class Knob>
  void Make(Knob& knob) {
    knob.Create(kRect, RECT{}, nullptr, nullptr, 0.0f, 1.0f, 7, 30.0f, 330.0f, &Record, this);
  }
  static POINT At(int dx, int dy) { return POINT{117 + dx, 117 + dy}; }
};

TEST_F(KnobTest, CreateStartsAtTheMidpointAndPressesMapAnglesToValues) {
  CQVTNewBitmapTumamiDC knob;
  Make(knob);
  EXPECT_FLOAT_EQ(knob.value, 0.5f);
  EXPECT_DOUBLE_EQ(knob.angle, 180.0);
  EXPECT_EQ(knob.FrameIndex(), 30);

  struct Case {
    float last;  // the value the previous step ended at
    POINT pt;
    float value;
    double angle;
  } cases[] = {
      {0.5f, At(0, -10), 0.5f, 180.0},  // straight above
      {0.5f, At(0, 10), 0.0f, 30.0},    // straight below: 0, clamped to the minimum's stop
      {1.0f, At(0, 10), 1.0f, 330.0},   // below, resting on the maximum
      {0.0f, At(0, 10), 0.0f, 30.0},
      {0.5f, At(10, 0), 0.8f, 270.0},   // right: 270 degrees
      {0.0f, At(10, 0), 0.0f, 30.0},    // right of a knob at its minimum keeps it
      {0.5f, At(-10, 0), 0.2f, 90.0},   // left: 90 degrees
      {1.0f, At(-10, 0), 1.0f, 330.0},  // left of a knob at its maximum keeps it
      {0.5f, At(-10, 10), 0.05f, 45.0},
      {0.5f, At(10, 10), 0.95f, 315.0},
      {0.5f, At(-1, 20), 0.0f, 30.0},   // the dead zone left of the line: the minimum
      {0.5f, At(1, 20), 1.0f, 330.0},   // and right of it: the maximum
  };
  for (const Case& c : cases) {
    knob.value = knob.lastValue = c.last;
    reports.clear();
    knob.TrackPoint(c.pt);
    EXPECT_NEAR(knob.value, c.value, 1e-5) << c.pt.x << "," << c.pt.y << " from " << c.last;
    EXPECT_NEAR(knob.angle, c.angle, 1e-6) << c.pt.x << "," << c.pt.y;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].id, 7);
    EXPECT_FLOAT_EQ(reports[0].value, knob.value);
  }
}

TEST_F(KnobTest, ThePointAtTheCentreIsIgnored) {
  CQVTNewBitmapTumamiDC knob;
  Make(knob);
  knob.SetValue(0.3f);
  knob.TrackPoint(At(0, 0));
  EXPECT_FLOAT_EQ(knob.value, 0.3f);
  EXPECT_TRUE(reports.empty());
}

TEST_F(KnobTest, ADragFromTheMaximumStaysUntilThePointerCrossesToTheRight) {
  CQVTNewBitmapTumamiDC knob;
  Make(knob);
  knob.SetValue(1.0f);
  ASSERT_TRUE(knob.OnLButtonDown(At(12, -2)));
  knob.OnMouseMove(nullptr, At(-12, 8));  // left and below: held at the maximum
  EXPECT_FLOAT_EQ(knob.value, 1.0f);
  knob.OnMouseMove(nullptr, At(-12, -8));
  EXPECT_FLOAT_EQ(knob.value, 1.0f);
  knob.OnMouseMove(nullptr, At(12, -4));  // right of the centre again: follows
  EXPECT_LT(knob.value, 1.0f);
  EXPECT_GT(knob.value, 0.5f);
}

TEST_F(KnobTest, ReleaseForgetsTheEndStopSoTheNextPressMoves) {
  CQVTNewBitmapTumamiDC knob;
  Make(knob);
  knob.SetValue(0.0f);
  knob.TrackPoint(At(10, 0));  // right of a knob SetValue put at its minimum
  EXPECT_FLOAT_EQ(knob.value, 0.0f);
  ASSERT_TRUE(knob.OnLButtonDown(At(0, -5)));
  knob.OnLButtonUp(nullptr, At(0, 10));  // below the centre: 0 degrees, the minimum
  EXPECT_FLOAT_EQ(knob.lastValue, -1.0f);
  EXPECT_EQ(knob.tracking, 0);
  knob.TrackPoint(At(10, 0));
  EXPECT_FLOAT_EQ(knob.value, 0.8f);
}

TEST_F(KnobTest, PressesOutsideTheRectangleDoNotTrack) {
  CQVTNewBitmapTumamiDC knob;
  Make(knob);
  EXPECT_FALSE(knob.OnLButtonDown(POINT{99, 110}));
  EXPECT_FALSE(knob.OnLButtonDown(POINT{134, 110}));
  EXPECT_EQ(knob.tracking, 0);
  knob.OnMouseMove(nullptr, At(10, 0));
  knob.OnLButtonUp(nullptr, At(10, 0));
  EXPECT_FLOAT_EQ(knob.value, 0.5f);
  EXPECT_TRUE(reports.empty());
}

TEST_F(KnobTest, SetValueClampsAndFramesFollowTheValue) {
  CQVTNewBitmapTumamiDC knob;
  Make(knob);
  knob.SetValue(3.0f);
  EXPECT_FLOAT_EQ(knob.value, 1.0f);
  EXPECT_DOUBLE_EQ(knob.angle, 330.0);
  EXPECT_TRUE(reports.empty());
  struct Case {
    float value;
    int frame;
  } frames[] = {{0.0f, 0}, {1.0f, 60}, {0.5f, 30}, {0.0083f, 0}, {0.0084f, 1}, {0.25f, 15}};
  for (const Case& c : frames) {
    knob.SetValue(c.value);
    EXPECT_EQ(knob.FrameIndex(), c.frame) << c.value;
  }
  knob.logLaw = 1;
  knob.SetValue(0.5f);
  EXPECT_EQ(knob.FrameIndex(), 44);  // floor(60 log10 5.5 + 0.5)
  knob.SetValue(0.0f);
  EXPECT_EQ(knob.FrameIndex(), 0);
}

TEST_F(KnobTest, TheLogarithmicLawMapsAngleFractionsThroughTenToTheT) {
  CQVTNewBitmapTumamiDC knob;
  Make(knob);
  knob.logLaw = 1;
  knob.TrackPoint(At(0, -10));  // t = 0.5
  EXPECT_NEAR(knob.value, (std::sqrt(10.0) - 1.0) / 9.0, 1e-6);
}

TEST_F(KnobTest, DrawCopiesTheFrameOfTheValue) {
  // A strip of 61 frames of the knob's size, each frame filled with red 4 x n.
  std::vector<uint32_t> rows(static_cast<size_t>(34 * 34 * 61));
  for (int f = 0; f < 61; ++f)
    for (int i = 0; i < 34 * 34; ++i) rows[static_cast<size_t>(f * 34 * 34 + i)] = static_cast<uint32_t>(f * 4) << 16;
  CBitmap strip;
  strip.Attach(Pixels(34, 34 * 61, rows));
  CQVTNewBitmapTumamiDC knob;
  Make(knob);
  knob.filmStrip = &strip;
  Canvas canvas(200, 200, 0x00FF00);
  for (const float v : {0.0f, 0.5f, 1.0f, 0.7f}) {
    knob.SetValue(v);
    knob.Draw(&canvas.dc);
    const uint32_t expected = static_cast<uint32_t>(knob.FrameIndex() * 4) << 16;
    EXPECT_EQ(canvas.At(100, 100), expected) << v;
    EXPECT_EQ(canvas.At(133, 133), expected) << v;
  }
  EXPECT_EQ(canvas.At(99, 100), 0x00FF00u);  // nothing outside the rectangle
  EXPECT_EQ(canvas.At(134, 133), 0x00FF00u);
}

// A disabled knob takes the press that hits it but neither tracks nor moves,
// and draws its frame at half brightness; enabled again it turns as before.
TEST_F(KnobTest, ADisabledKnobTakesThePressWithoutMovingAndDrawsDimmed) {
  std::vector<uint32_t> rows(static_cast<size_t>(34 * 34 * 61), 0xC08040u);
  CBitmap strip;
  strip.Attach(Pixels(34, 34 * 61, rows));
  for (const bool frequency : {false, true}) {
    CQVTNewBitmapTumamiDC plain;
    CBitmapFreqKnob freq;
    CQVTNewBitmapTumamiDC& knob = frequency ? static_cast<CQVTNewBitmapTumamiDC&>(freq) : plain;
    Make(knob);
    knob.filmStrip = &strip;
    knob.SetValue(0.3f);
    reports.clear();
    knob.enabled = 0;
    EXPECT_TRUE(knob.OnLButtonDown(At(10, 0))) << frequency;  // taken, so nothing below sees it
    EXPECT_EQ(knob.tracking, 0) << frequency;
    knob.OnMouseMove(nullptr, At(-10, 0));
    knob.OnLButtonUp(nullptr, At(-10, 0));
    knob.TrackPoint(At(10, 0));
    EXPECT_FLOAT_EQ(knob.value, 0.3f) << frequency;
    EXPECT_TRUE(reports.empty()) << frequency;
    Canvas canvas(200, 200, 0x00FF00);
    knob.Draw(&canvas.dc);
    EXPECT_EQ(canvas.At(100, 100), 0x604020u) << frequency;
    EXPECT_EQ(canvas.At(133, 133), 0x604020u) << frequency;
    EXPECT_EQ(canvas.At(99, 100), 0x00FF00u) << frequency;

    knob.enabled = 1;
    knob.Draw(&canvas.dc);
    EXPECT_EQ(canvas.At(100, 100), 0xC08040u) << frequency;
    ASSERT_TRUE(knob.OnLButtonDown(At(10, 0)));
    EXPECT_EQ(knob.tracking, 1);
    knob.OnMouseMove(nullptr, At(0, -10));
    knob.OnLButtonUp(nullptr, At(0, -10));
    EXPECT_NE(knob.value, 0.3f) << frequency;
    EXPECT_FALSE(reports.empty()) << frequency;
  }
}

TEST_F(KnobTest, TheFrequencyKnobTurnsLogarithmicallyInFrequency) {
  CBitmapFreqKnob knob;
  Make(knob);
  knob.SetValue(0.0f);
  EXPECT_NEAR(knob.angle, 30.0, 1e-9);
  knob.SetValue(1.0f);
  EXPECT_NEAR(knob.angle, 330.0, 1e-4);
  knob.SetValue(0.5f);  // 10010 Hz
  EXPECT_NEAR(knob.angle, 299.94, 0.01);

  knob.TrackPoint(At(0, -10));  // 180 degrees: the geometric mean of 20 and 20000 Hz
  EXPECT_NEAR(knob.Frequency(), 632.46f, 0.05f);
  EXPECT_NEAR(knob.value, (632.456f - 20.0f) / 19980.0f, 1e-5);
  EXPECT_EQ(knob.FrameIndex(), 30);  // the frame follows the angle, not the value
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FLOAT_EQ(reports[0].value, knob.value);
}

}  // namespace
