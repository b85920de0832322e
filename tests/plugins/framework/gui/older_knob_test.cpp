// The older kit's knob: the same angle rules, vertical dragging by distance,
// the double-click reset to the parameter's default and the idle refresh.
#include <cmath>

#include "KitFixture.h"
#include "framework/gui/BitmapKnob.h"

namespace {

using framework::CParamValue;
using framework::older::CBitmapFreqKnob;
using framework::older::CBitmapKnob;

constexpr RECT kRect = {10, 10, 50, 50};  // centre (30, 30)

class OlderKnobTest : public KitTest {
 protected:
  static void Record4(int id, float value, void* user, int fromText) {
    auto* self = static_cast<OlderKnobTest*>(user);
    self->reports.push_back({id, value});
    self->fromText.push_back(fromText);
  }
  void Make(CBitmapKnob& knob, int logLaw = 0) {
    knob.Init(&kRect, nullptr, nullptr, nullptr, 0.0f, 1.0f, 3, 61, 30.0f, 330.0f, 8, logLaw, 0, &Record4, this);
  }
  std::vector<int> fromText;
};

TEST_F(OlderKnobTest, InitStartsUpAtMidRangeAndThePointerSetsTheAngle) {
  CBitmapKnob knob;
  Make(knob);
  EXPECT_FLOAT_EQ(knob.value, 0.5f);
  EXPECT_DOUBLE_EQ(knob.angle, 180.0);
  EXPECT_EQ(knob.FrameIndex(), 30);
  EXPECT_TRUE(reports.empty());
  struct Case {
    POINT pt;
    double angle;
  } cases[] = {{{10, 30}, 90.0}, {{49, 30}, 270.0}, {{30, 11}, 180.0}, {{29, 49}, 30.0}, {{31, 49}, 330.0}};
  for (const Case& c : cases) {
    knob.anchor = 0.5f;
    knob.TrackPoint(CPoint(c.pt.x, c.pt.y));
    EXPECT_NEAR(knob.angle, c.angle, 1e-6) << c.pt.x << "," << c.pt.y;
    EXPECT_NEAR(knob.value, (c.angle - 30.0) / 300.0, 1e-6);
  }
  knob.SetValue(1.0f, nullptr, FALSE);
  knob.TrackPoint(CPoint(12, 40));  // the left half keeps the maximum
  EXPECT_FLOAT_EQ(knob.value, 1.0f);
  knob.SetValue(0.0f, nullptr, FALSE);
  knob.TrackPoint(CPoint(45, 40));  // the right half keeps the minimum
  EXPECT_FLOAT_EQ(knob.value, 0.0f);
  for (int t : fromText) EXPECT_EQ(t, 0);
}

TEST_F(OlderKnobTest, AClickWithoutMovingTakesTheValueAtTheRelease) {
  CBitmapKnob knob;
  Make(knob);
  // A hit test alone starts no drag: a release after it changes nothing.
  ASSERT_TRUE(knob.HitTest(CPoint(49, 30)));
  EXPECT_FALSE(knob.HitTest(CPoint(50, 30)));
  EXPECT_FALSE(knob.IsTracking());
  knob.OnLButtonUp(CPoint(49, 30), nullptr);
  EXPECT_FLOAT_EQ(knob.value, 0.5f);
  EXPECT_TRUE(reports.empty());
  knob.StartTracking(CPoint(49, 30));
  EXPECT_TRUE(knob.IsTracking());
  knob.OnLButtonUp(CPoint(49, 30), nullptr);
  EXPECT_FALSE(knob.IsTracking());
  EXPECT_NEAR(knob.value, 0.8f, 1e-6);
  EXPECT_FLOAT_EQ(knob.anchor, -1.0f);
}

TEST_F(OlderKnobTest, VerticalDraggingCovers300DegreesIn200Pixels) {
  CBitmapKnob knob;
  Make(knob);
  knob.rotary = 0;
  knob.StartTracking(CPoint(30, 30));
  knob.OnMouseDrag(CPoint(30, 30), nullptr);  // no movement: nothing
  EXPECT_TRUE(reports.empty());
  knob.OnMouseDrag(CPoint(35, 10), nullptr);  // 20 up: +30 degrees
  EXPECT_NEAR(knob.angle, 210.0, 1e-9);
  EXPECT_NEAR(knob.value, 0.6f, 1e-6);
  knob.OnMouseDrag(CPoint(30, -70), nullptr);  // 100 up from the start: the end
  EXPECT_NEAR(knob.angle, 330.0, 1e-9);
  knob.OnMouseDrag(CPoint(30, -170), nullptr);
  EXPECT_FLOAT_EQ(knob.value, 1.0f);
  knob.OnMouseDrag(CPoint(30, 130), nullptr);  // 100 down from the start
  EXPECT_NEAR(knob.angle, 30.0, 1e-9);
  knob.OnLButtonUp(CPoint(30, 30), nullptr);
  EXPECT_NEAR(knob.value, 0.0f, 1e-6);  // the release point is where the drag began: no move
}

TEST_F(OlderKnobTest, ADoubleClickResetsTheParameterAndReportsIt) {
  CParamValue gain;
  gain.min = -300;
  gain.max = 300;
  gain.defaultValue = 60;
  gain.decimals = 1;
  CBitmapKnob knob;
  Make(knob);
  knob.OnLButtonDblClk(nullptr);  // no parameter: nothing
  EXPECT_TRUE(reports.empty());
  knob.AttachParam(&gain);
  knob.SetValue(0.1f, nullptr, FALSE);
  knob.OnLButtonDblClk(nullptr);
  EXPECT_FLOAT_EQ(gain.value, 0.6f);
  EXPECT_FLOAT_EQ(knob.value, 0.6f);
  EXPECT_NEAR(knob.angle, 30.0 + 300.0 * 0.6, 1e-4);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FLOAT_EQ(reports[0].value, 0.6f);
  EXPECT_FALSE(knob.UpdateFromParam(nullptr));  // the same value: nothing to take
  gain.value = 0.25f;
  EXPECT_TRUE(knob.UpdateFromParam(nullptr));
  EXPECT_FLOAT_EQ(knob.value, 0.25f);
  EXPECT_EQ(reports.size(), 1u);  // the refresh does not report
}

TEST_F(OlderKnobTest, LogLawAndFrequencyKnob) {
  CBitmapKnob knob;
  Make(knob, 1);
  knob.SetValue(0.5f, nullptr, FALSE);
  EXPECT_EQ(knob.FrameIndex(), 44);
  EXPECT_NEAR(knob.angle, 30.0 + 300.0 * std::log10(5.5), 1e-6);

  CBitmapFreqKnob freq;
  freq.Init(&kRect, nullptr, nullptr, nullptr, 0.0f, 1.0f, 5, 61, 30.0f, 330.0f, 20.0f, 20000.0f, 8, 0, &Record4,
            this);
  freq.SetValue(0.0f, nullptr, FALSE);
  EXPECT_NEAR(freq.angle, 30.0, 1e-4);
  freq.SetValue(1.0f, nullptr, FALSE);
  EXPECT_NEAR(freq.angle, 330.0, 1e-3);
  freq.anchor = 0.5f;
  freq.TrackPoint(CPoint(30, 11));  // 180 degrees
  EXPECT_NEAR(freq.value, 0.0307f, 1e-4);
}

}  // namespace
