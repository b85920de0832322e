// The newer kit's fader: position to value on both laws and in both
// directions, the snap, reported changes only, and where the thumb is drawn.
#include <cmath>

#include "KitFixture.h"
#include "framework/gui/NewBitmapSlider.h"

namespace {

using framework::CNewBitmapSlider;

constexpr RECT kRect = {50, 20, 70, 125};

class SliderTest : public KitTest {
 protected:
  void Make(CNewBitmapSlider& s, POINT minPos, POINT maxPos, int vertical, int logLaw) {
    s.Create(kRect, RECT{}, nullptr, nullptr, nullptr, 0.0f, 1.0f, minPos, maxPos, 4, vertical, logLaw, &Record, this);
  }
  static POINT Y(int py) { return POINT{kRect.left + 5, kRect.top + py}; }
  static POINT X(int px) { return POINT{kRect.left + px, kRect.top + 5}; }
};

TEST_F(SliderTest, VerticalPositionsMapToValuesOnBothLaws) {
  struct Case {
    POINT minPos, maxPos;
    int logLaw, reversed, py;
    float value;
  } cases[] = {
      {{1, 92}, {1, 13}, 0, 0, 53, 39.0f / 79.0f},
      {{1, 92}, {1, 13}, 0, 0, 100, 0.0f},
      {{1, 92}, {1, 13}, 0, 0, 5, 1.0f},
      {{1, 92}, {1, 13}, 0, 0, 92, 0.0f},
      {{1, 92}, {1, 13}, 0, 0, 13, 1.0f},
      {{1, 90}, {1, 10}, 1, 0, 50, static_cast<float>((std::sqrt(10.0) - 1.0) / 9.0)},
      {{1, 90}, {1, 10}, 1, 0, 95, 0.0f},
      {{1, 40}, {1, 40}, 0, 0, 40, 0.0f},  // equal ends: the minimum, either law
      {{1, 40}, {1, 40}, 1, 0, 40, 0.0f},
      {{1, 10}, {1, 90}, 0, 1, 5, 0.0f},   // reversed: above the minimum end gives the minimum
      {{1, 10}, {1, 90}, 0, 1, 95, 1.0f},  // and below the maximum end the maximum
  };
  for (const Case& c : cases) {
    CNewBitmapSlider s;
    Make(s, c.minPos, c.maxPos, 1, c.logLaw);
    s.reversed = c.reversed;
    s.value = -1.0f;
    EXPECT_TRUE(s.TrackPoint(Y(c.py)));
    EXPECT_NEAR(s.value, c.value, 1e-6) << "py " << c.py << " log " << c.logLaw << " rev " << c.reversed;
  }
}

TEST_F(SliderTest, HorizontalSlidersIgnoreTheLogLawUnlessTheRevisionTakesIt) {
  CNewBitmapSlider s;
  Make(s, POINT{10, 2}, POINT{110, 2}, 0, 1);
  s.TrackPoint(X(60));
  EXPECT_FLOAT_EQ(s.value, 0.5f);
  s.TrackPoint(X(5));
  EXPECT_FLOAT_EQ(s.value, 0.0f);
  s.TrackPoint(X(115));
  EXPECT_FLOAT_EQ(s.value, 1.0f);
  s.horizontalLog = 1;
  s.TrackPoint(X(60));
  EXPECT_NEAR(s.value, (std::sqrt(10.0) - 1.0) / 9.0, 1e-6);
}

TEST_F(SliderTest, OnlyChangesAreReportedAndTheSnapHasTwoValues) {
  CNewBitmapSlider s;
  Make(s, POINT{1, 92}, POINT{1, 13}, 1, 0);
  EXPECT_TRUE(s.TrackPoint(Y(53)));
  EXPECT_FALSE(s.TrackPoint(Y(53)));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].id, 4);
  EXPECT_FLOAT_EQ(reports[0].value, 39.0f / 79.0f);

  reports.clear();
  s.snap = 1;
  s.value = 0.5f;
  s.TrackPoint(Y(80));  // below the midpoint
  s.TrackPoint(Y(70));
  EXPECT_FLOAT_EQ(s.value, 0.0f);
  s.TrackPoint(Y(52));  // 40 / 79: past the midpoint
  s.TrackPoint(Y(20));
  EXPECT_FLOAT_EQ(s.value, 1.0f);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_FLOAT_EQ(reports[0].value, 0.0f);
  EXPECT_FLOAT_EQ(reports[1].value, 1.0f);
}

TEST_F(SliderTest, ADisabledSliderIgnoresPressesAndTracking) {
  CNewBitmapSlider s;
  Make(s, POINT{1, 92}, POINT{1, 13}, 1, 0);
  s.enabled = 0;
  EXPECT_FALSE(s.OnLButtonDown(Y(50)));
  EXPECT_FALSE(s.TrackPoint(Y(50)));
  EXPECT_FLOAT_EQ(s.value, 0.0f);
  s.enabled = 1;
  EXPECT_TRUE(s.OnLButtonDown(Y(50)));
  EXPECT_EQ(s.tracking, 1);
  EXPECT_FALSE(s.OnLButtonDown(POINT{kRect.right, kRect.top}));
}

TEST_F(SliderTest, SetValueClampsWithoutReporting) {
  CNewBitmapSlider s;
  Make(s, POINT{1, 92}, POINT{1, 13}, 1, 0);
  s.SetValue(2.0f);
  EXPECT_FLOAT_EQ(s.value, 1.0f);
  s.SetValue(-2.0f);
  EXPECT_FLOAT_EQ(s.value, 0.0f);
  EXPECT_TRUE(reports.empty());
}

TEST_F(SliderTest, TheThumbIsDrawnWhereTheLawPutsIt) {
  CBitmap track, thumb;
  track.Attach(Solid(20, 105, 0x101010));
  thumb.Attach(Solid(20, 27, 0xE0E0E0));
  CNewBitmapSlider s;
  s.Create(kRect, RECT{}, nullptr, &track, &thumb, 0.0f, 1.0f, POINT{0, 92}, POINT{0, 13}, 4, 1, 0, &Record, this);
  s.SetValue(0.5f);
  EXPECT_EQ(s.ThumbOrigin().y, 39);
  Canvas canvas(100, 200, 0x0000FF);
  s.Draw(&canvas.dc);
  EXPECT_EQ(canvas.At(kRect.left + 3, kRect.top + 38), 0x101010u);
  EXPECT_EQ(canvas.At(kRect.left + 3, kRect.top + 39), 0xE0E0E0u);
  EXPECT_EQ(canvas.At(kRect.left + 3, kRect.top + 65), 0xE0E0E0u);
  EXPECT_EQ(canvas.At(kRect.left + 3, kRect.top + 66), 0x101010u);
  EXPECT_EQ(canvas.At(kRect.left + 20, kRect.top + 50), 0x0000FFu);  // right of the track
  s.logLaw = 1;
  EXPECT_EQ(s.ThumbOrigin().y, 21);

  // A track of another height than the stored one is stretched to it.
  s.logLaw = 0;
  s.trackHeight = 140;
  s.Draw(&canvas.dc);
  EXPECT_EQ(canvas.At(kRect.left + 3, kRect.top + 139), 0x101010u);
}

}  // namespace
