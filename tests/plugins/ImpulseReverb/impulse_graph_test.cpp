// The graph's geometry: the frequency axis at the rates the editor meets, the
// time scale (none for a missing or sub-millisecond impulse), the envelope
// columns, the band handles kept inside the graph and the drag laws.
#include "ImpulseGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace impulsereverb::ui;

TEST(ImpulseGraphAxis, RunsFromTenHertzToTheHighestAtEachRate) {
  const GraphAxis a44(44100);
  EXPECT_NEAR(a44.PixelsPerDecade(), 149.25, 0.01);
  EXPECT_EQ(a44.X(10.0), 15);
  EXPECT_EQ(a44.X(22050.0), 514);
  ASSERT_EQ(a44.Labels().size(), 11u);
  EXPECT_STREQ(a44.Labels().front().text, "10");
  EXPECT_STREQ(a44.Labels().back().text, "20k");
  EXPECT_EQ(a44.ReferenceFrequency(), 1000.0);
  EXPECT_EQ(a44.PointX(0), 15);
  EXPECT_LT(a44.PointX(1023), 514);

  const GraphAxis a192(192000);
  EXPECT_EQ(a192.Highest(), 96000.0);
  EXPECT_EQ(a192.ReferenceFrequency(), 4000.0);
  EXPECT_STREQ(a192.Labels().back().text, "80k");
  const GraphAxis a384(384000);
  EXPECT_EQ(a384.Highest(), 96000.0);

  // Only the labelled frequencies get a vertical line.
  int drawn = 0;
  for (const GridLine& g : a44.Grid()) drawn += g.drawn ? 1 : 0;
  EXPECT_EQ(drawn, 11);
  EXPECT_EQ(a44.Grid().back().frequency, 20000.0);
}

TEST(ImpulseGraphTimeScale, HalfSecondMarksOverTheFullWidth) {
  const std::vector<TimeMark> marks = TimeScale(52920, 44100);  // 1.2 s
  ASSERT_EQ(marks.size(), 4u);
  const char* texts[] = {"0.0", "0.5", "1.0", "1.5s"};
  const int ticks[] = {15, 181, 347, 509};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(marks[i].text, texts[i]);
    EXPECT_EQ(marks[i].tick, ticks[i]);
  }
  EXPECT_EQ(marks[0].small, (std::vector<int>{48, 81, 114, 147}));
  EXPECT_TRUE(marks[3].small.empty());
}

TEST(ImpulseGraphTimeScale, NoScaleWithoutAMillisecondOfImpulse) {
  struct Case {
    uint32_t frames;
    int rate;
    size_t marks;
  } cases[] = {
      {0, 44100, 0},      // no impulse loaded
      {44, 44100, 0},     // under a millisecond
      {45, 44100, 2},     // one millisecond: one division
      {1000, 0, 0},       // no rate
      {1000, -48000, 0},  //
      {22050, 44100, 2},  // exactly half a second
      {22051, 44100, 2},  // 500 ms still, in whole milliseconds
      {22100, 44100, 3},  // 501 ms
  };
  for (const Case& c : cases)
    EXPECT_EQ(TimeScale(c.frames, c.rate).size(), c.marks) << c.frames << " frames at " << c.rate;
  // Far more divisions than columns: still no division by zero.
  EXPECT_EQ(TimeScale(44100u * 600u, 44100).size(), 1201u);
}

TEST(ImpulseGraphEnvelope, FillsTheWidthAndDrawsNothingWithoutAnImpulse) {
  for (int c : EnvelopeColumns(nullptr, 0)) EXPECT_EQ(c, kGraphBottom);
  const std::vector<double> full(52920, 1.0);
  for (int c : EnvelopeColumns(full.data(), 52920)) EXPECT_EQ(c, 44);
  // One frame: the first column takes it, the rest smooth towards zero.
  const double one = 1.0;
  const auto single = EnvelopeColumns(&one, 1);
  EXPECT_EQ(single[0], 44);
  EXPECT_EQ(single[1], static_cast<int>(143 - 0.5 * 99));
  EXPECT_EQ(single[498], kGraphBottom);
  // Each frame is taken once: the peak of the last column counts only there.
  std::vector<double> tail(4990, 0.0);
  tail[4980] = 1.0;
  const auto late = EnvelopeColumns(tail.data(), 4990);
  EXPECT_EQ(late[497], kGraphBottom);
  EXPECT_EQ(late[498], static_cast<int>(143 - 0.5 * 99));
}

TEST(ImpulseGraphHandles, StayInsideTheGraph) {
  const GraphAxis axis(44100);
  struct Case {
    double f, g;
    int cx, cy;
  } cases[] = {
      {1000.0, 0.0, axis.X(1000.0), 93}, {5.0, 0.0, 21, 93},   {22050.0, 0.0, 508, 93},
      {1000.0, 20.0, axis.X(1000.0), 50}, {1000.0, -20.0, axis.X(1000.0), 137},
      {1000.0, 17.0, axis.X(1000.0), 51},  // 93 - 42 = 51: inside
      {1000.0, 18.0, axis.X(1000.0), 50},  // 93 - 44 = 49: held at 50
  };
  for (const Case& c : cases) {
    const auto r = HandleRect(axis, {true, c.f, c.g});
    EXPECT_EQ((r[0] + r[2]) / 2, c.cx) << c.f << " Hz " << c.g << " dB";
    EXPECT_EQ((r[1] + r[3]) / 2, c.cy) << c.f << " Hz " << c.g << " dB";
    EXPECT_EQ(r[2] - r[0], 12);
  }
}

TEST(ImpulseGraphDrag, PointMapsToFrequencyAndGain) {
  const GraphAxis axis(44100);
  EXPECT_NEAR(DragFrequency(axis, 15, 20, 22050), 20.0, 1e-9);  // 10 Hz held at the minimum
  EXPECT_NEAR(DragFrequency(axis, 514, 20, 22050), 22050.0, 1e-6);
  EXPECT_NEAR(DragFrequency(axis, 2000, 20, 22050), 22050.0, 1e-6);
  EXPECT_NEAR(DragFrequency(axis, 15 + 299, 20, 22050), std::pow(10.0, 1.0 + 299 / axis.PixelsPerDecade()), 1e-6);
  EXPECT_DOUBLE_EQ(DragGainDb(143), -20.0);
  EXPECT_DOUBLE_EQ(DragGainDb(44), 20.0);
  EXPECT_DOUBLE_EQ(DragGainDb(0), 20.0);
  EXPECT_NEAR(DragGainDb(93), 50.0 / 99.0 * 40.0 - 20.0, 1e-12);
}

TEST(ImpulseGraphBands, AnOffBandAddsNothingAndTheCurveMovesWithFrequency) {
  const GraphAxis axis(44100);
  std::array<double, kResponsePoints> bump{};
  // A peak of 10 dB at the reference frequency's response point.
  for (int j = 0; j < kResponsePoints; ++j)
    bump[static_cast<size_t>(j)] = std::abs(axis.PointX(j) - axis.X(1000.0)) <= 2 ? 10.0 : 0.0;
  for (int v : BandColumns(axis, {false, 1000.0, 10.0}, bump)) EXPECT_EQ(v, 0);
  const auto at1k = BandColumns(axis, {true, 1000.0, 10.0}, bump);
  const auto at4k = BandColumns(axis, {true, 4000.0, 10.0}, bump);
  const auto peak = [](const std::array<int, kGraphColumns>& v) {
    return static_cast<int>(std::max_element(v.begin(), v.end()) - v.begin());
  };
  EXPECT_EQ(at1k[static_cast<size_t>(peak(at1k))], 24);  // trunc(10 x 2.475)
  EXPECT_EQ(peak(at4k) - peak(at1k), axis.X(4000.0) - axis.X(1000.0));
}

}  // namespace
