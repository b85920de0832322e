// The six-band graph's axis, curve, handles and drag law against an effect
// created in-process through the scripted host.
#include <gtest/gtest.h>

#include <cmath>

#include "AMultiVivaDA.h"
#include "SixBandGraph.h"
#include "TestHost.h"

namespace {

class SixBandGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(&framework::CreateEffect<AMultiVivaDA>));
    host.Dispatch(effOpen);
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    host.Dispatch(effSetBlockSize, 0, 512);
    effect = static_cast<AMultiVivaDA*>(static_cast<AudioEffect*>(host.effect()->object));
  }
  TestHost host;
  AMultiVivaDA* effect = nullptr;
};

TEST_F(SixBandGraphTest, AxisFollowsTheRate) {
  struct Case {
    double rate, top;
    size_t labels, grid;
  } cases[] = {{44100, 22050, 11, 29}, {96000, 48000, 12, 31}, {384000, 96000, 13, 36}};
  for (const Case& c : cases) {
    SixBandGraph g;
    g.Rebuild(c.rate, 2048, c.rate / 2048);
    EXPECT_DOUBLE_EQ(g.TopFrequency(), c.top);
    EXPECT_DOUBLE_EQ(g.X(10), 35.0);
    EXPECT_NEAR(g.X(c.top), 539.0, 1e-9);
    EXPECT_EQ(g.Labels().size(), c.labels) << c.rate;
    EXPECT_EQ(g.GridLines().size(), c.grid) << c.rate;
    EXPECT_EQ(g.Labels().front().x, 35);
  }
  // a rate whose top lies at or below the axis' start would divide by zero
  SixBandGraph g;
  g.Rebuild(0, 2048, 0);
  EXPECT_DOUBLE_EQ(g.Rate(), 44100);
  EXPECT_TRUE(std::isfinite(g.X(1000)));
}

TEST_F(SixBandGraphTest, ARateChangeWaitsForTheUserInterfaceThread) {
  SixBandGraph g;
  const std::vector<SixBandGraph::Mark> before = g.Labels();
  g.RequestRate(96000);
  EXPECT_DOUBLE_EQ(g.Rate(), 44100);  // what is painted from stays as it was
  EXPECT_EQ(g.Labels().size(), before.size());
  EXPECT_TRUE(g.TakePendingRate(*effect));
  EXPECT_DOUBLE_EQ(g.Rate(), 96000);
  EXPECT_FALSE(g.TakePendingRate(*effect));
}

TEST_F(SixBandGraphTest, CurveShowsAPeakAtItsFrequencyAndLevel) {
  SixBandGraph g;
  g.Rebuild(44100, 2048, 44100.0 / 2048);
  const double f = 2000, db = 12;
  host.SetParameter(AMultiVivaDA::kBandOn + 2, 1.0f);
  host.SetParameter(AMultiVivaDA::kType + 2, 0.25f);
  host.SetParameter(AMultiVivaDA::kFreq + 2, float((f - 20) / 19980));
  host.SetParameter(AMultiVivaDA::kGain + 2, float((db + 20) / 40));
  const std::array<int, SixBandGraph::kWidth> y = g.Curve(*effect);
  const int at = static_cast<int>(g.X(f)) - SixBandGraph::kLeft;
  EXPECT_NEAR(y[size_t(at)], 116 - db * 135 / 42, 2.0);
  EXPECT_EQ(y[0], 116);  // flat far below the band
  EXPECT_EQ(*std::min_element(y.begin(), y.end()), y[size_t(at)]);
  // the handle sits on the same point
  const SixBandGraph::Handle h = g.HandleOf(*effect, 2);
  EXPECT_NEAR((h.left + h.right) / 2, g.X(f), 1.0);
  EXPECT_NEAR((h.top + h.bottom) / 2, 116 - db * 135 / 42, 1.0);
}

// The drag law is the inverse of the drawing and the same for moves and the
// release: a handle dragged to where a level is drawn sets that level.
TEST_F(SixBandGraphTest, DraggingAHandleSetsTheLevelItIsDrawnAt) {
  SixBandGraph g;
  g.Rebuild(48000, 4096, 48000.0 / 4096);
  struct Case {
    int y;
    double db;
  } cases[] = {{116, 0.0}, {116 - 27, 27 * 42.0 / 135}, {116 + 45, -14.0}, {49, 20.0}, {184, -20.0}, {0, 20.0}};
  for (const Case& c : cases) EXPECT_NEAR(g.Drag(300, c.y).gainDb, c.db, 1e-9) << c.y;
  EXPECT_NEAR(g.Drag(static_cast<int>(g.X(1000)), 116).frequency, 1000, 1000 * 0.01);
  EXPECT_DOUBLE_EQ(g.Drag(0, 116).frequency, 20.0);
  EXPECT_DOUBLE_EQ(g.Drag(600, 116).frequency, 20000.0);
}

}  // namespace
