// The older kit's fader and scroller: positions to values, the reset, the
// release that does not track, and the scroller's wheel steps.
#include <cmath>

#include "KitFixture.h"
#include "framework/gui/BitmapSlider.h"

namespace {

using framework::CParamValue;
using framework::older::CBitmapScroller;
using framework::older::CBitmapSlider;

class OlderSliderTest : public KitTest {
 protected:
  static void Record4(int id, float value, void* user, int) { static_cast<KitTest*>(user)->reports.push_back({id, value}); }
};

constexpr RECT kFader = {0, 0, 20, 220};
constexpr int kThumbH = 20;

TEST_F(OlderSliderTest, TheEditorsLogFaderMapsItsEnds) {
  CBitmap thumb;
  thumb.Attach(Solid(18, kThumbH, 0xFFFFFF));
  CBitmapSlider s;
  s.Init(&kFader, nullptr, nullptr, nullptr, nullptr, &thumb, 0.0f, 1.0f, POINT{1, 218 - kThumbH / 2},
         POINT{1, kThumbH / 2}, 2, 1, 1, 0, 1, 0, &Record4, this);
  EXPECT_FLOAT_EQ(s.value, 0.0f);
  const int a = 218 - kThumbH / 2, b = kThumbH / 2, half = (a + b) / 2;
  s.TrackPoint(CPoint(5, b));
  EXPECT_FLOAT_EQ(s.value, 1.0f);
  s.TrackPoint(CPoint(5, half));
  EXPECT_NEAR(s.value, (std::sqrt(10.0) - 1.0) / 9.0, 1e-6);
  EXPECT_EQ(s.ThumbOffset() + kThumbH / 2, half);  // 0.2403 draws the thumb half-way
  s.TrackPoint(CPoint(5, a));
  EXPECT_FLOAT_EQ(s.value, 0.0f);
  reports.clear();
  s.TrackPoint(CPoint(5, 300));
  s.TrackPoint(CPoint(5, 301));  // still past the end: no report
  s.TrackPoint(CPoint(5, -5));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FLOAT_EQ(reports[0].value, 1.0f);
}

TEST_F(OlderSliderTest, TwoPositionsAndTheClickThatChangesNothing) {
  CBitmapSlider s;
  const RECT rect = {0, 0, 110, 10};
  s.Init(&rect, nullptr, nullptr, nullptr, nullptr, nullptr, 0.0f, 10.0f, POINT{5, 0}, POINT{105, 0}, 2, 0, 0, 0, 0,
         1, &Record4, this);
  s.TrackPoint(CPoint(54, 5));
  EXPECT_FLOAT_EQ(s.value, 0.0f);
  s.TrackPoint(CPoint(55, 5));  // the midpoint gives the maximum
  EXPECT_FLOAT_EQ(s.value, 10.0f);

  s.twoPosition = 0;
  ASSERT_TRUE(s.HitTest(CPoint(30, 5)));
  EXPECT_FALSE(s.IsTracking());  // a hit test starts no drag
  s.StartTracking(CPoint(30, 5));
  s.OnLButtonUp(CPoint(30, 5), nullptr);  // the release point is not tracked
  EXPECT_FLOAT_EQ(s.value, 10.0f);
  EXPECT_FALSE(s.IsTracking());

  CParamValue p;
  p.min = 0;
  p.max = 100;
  p.defaultValue = 25;
  reports.clear();
  s.OnLButtonDblClk(nullptr);
  EXPECT_TRUE(reports.empty());
  s.AttachParam(&p);
  s.OnLButtonDblClk(nullptr);
  EXPECT_FLOAT_EQ(p.value, 0.25f);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FLOAT_EQ(reports[0].value, 0.25f);
}

TEST_F(OlderSliderTest, TheScrollerRoundsPositionsAndStepsByTheWheel) {
  CBitmap bg;
  bg.Attach(Solid(110, 10, 0));
  CBitmapScroller s;
  const RECT rect = {0, 0, 110, 10};
  s.Init(&rect, nullptr, &bg, nullptr, 0, 10, POINT{0, 0}, POINT{100, 0}, 6, 0, 0, &Record4, this);
  EXPECT_TRUE(s.TrackPoint(CPoint(15, 5)));
  EXPECT_EQ(s.position, 2);  // 1.5 + 0.5, truncated
  EXPECT_FALSE(s.TrackPoint(CPoint(16, 5)));
  s.SetPosition(10, nullptr, FALSE);
  reports.clear();
  s.OnMouseWheel(0, -120, CPoint(0, 0), nullptr);  // down at the end: 10 again, reported
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FLOAT_EQ(reports[0].value, 10.0f);
  s.OnMouseWheel(0, 120, CPoint(0, 0), nullptr);
  EXPECT_EQ(s.position, 9);
  s.SetPosition(-4, nullptr, TRUE);
  EXPECT_EQ(s.position, 0);
  EXPECT_FLOAT_EQ(reports.back().value, 0.0f);
}

}  // namespace
