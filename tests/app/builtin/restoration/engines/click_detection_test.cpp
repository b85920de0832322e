// The de-clicker's maths on small arrays: bursts found and merged where the
// measure says, a gap in an AR signal filled from both sides, a tonal peak
// told from a bump.
#include "restoration/declick/ClickDetection.h"
#include "restoration_dsp/RestoreMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace declick;

namespace {

std::vector<double> Measure(int length, const std::vector<std::pair<int, int>>& bursts)
{
    std::vector<double> e(static_cast<size_t>(length), 1.0);
    for (auto [start, end] : bursts)
        for (int i = start; i <= end; ++i)
            e[static_cast<size_t>(i)] = 1000.0;
    return e;
}

} // namespace

TEST(ClickDetection, FindsWidensMergesAndClassifiesBursts)
{
    const int block = 64, length = 80;
    // Two bursts 2 apart merge (gap <= minGap); one 20 later stays apart; one starts past the block.
    std::vector<double> e = Measure(length, {{10, 11}, {14, 14}, {35, 36}});
    Percentile quartile;
    std::vector<ClickEvent> events(static_cast<size_t>(length / 2 + 1));
    const DetectionLimits limits{30.0, 3, 1, 20, 2, false};
    const DetectionResult r = DetectEvents(e.data(), length, block, limits, quartile, events.data());
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(events[0].start, 9);
    EXPECT_EQ(events[0].end, 15);
    EXPECT_EQ(events[1].start, 34);
    EXPECT_EQ(events[1].end, 37);
    EXPECT_EQ(r.candidates, 2);
    EXPECT_EQ(r.largestCandidate, 7);
    EXPECT_EQ(events[0].kind, 1);
}

// Digital silence has no noise floor: silence alone gives nothing, a click
// in it is still an event.
TEST(ClickDetection, SilenceGivesNoEventsButAClickInItIsOne)
{
    std::vector<double> e(200, 0.0);
    Percentile quartile;
    std::vector<ClickEvent> events(101);
    const DetectionLimits limits{319.0, 3, 1, 100, 2, false};
    EXPECT_EQ(DetectEvents(e.data(), 200, 128, limits, quartile, events.data()).count, 0);
    e[50] = 1.0;
    const DetectionResult r = DetectEvents(e.data(), 200, 128, limits, quartile, events.data());
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(events[0].start, 49);
    EXPECT_EQ(events[0].end, 51);
    EXPECT_EQ(r.candidates, 1);
}

TEST(ClickDetection, RepairFillsAGapInAnArSignal)
{
    // A resonant second-order AR process: its own model predicts it across a 20-sample gap.
    const int length = 600, start = 300, gap = 20, order = 2;
    std::vector<double> x(static_cast<size_t>(length));
    x[0] = 0.0;
    x[1] = 0.1;
    const double a[order] = {2 * 0.999 * std::cos(0.05), -0.999 * 0.999};
    for (int t = 2; t < length; ++t)
        x[static_cast<size_t>(t)] = a[0] * x[static_cast<size_t>(t - 1)] + a[1] * x[static_cast<size_t>(t - 2)];
    std::vector<double> damaged = x;
    for (int i = 0; i < gap; ++i)
        damaged[static_cast<size_t>(start + i)] = (i % 2 ? 0.9 : -0.9);
    std::vector<double> q(gap), rows(gap * (gap + 1) / 2), factor(gap), work(order + 3 * gap);
    BuildInterpolationRow(a, order, gap, q.data());
    FactorToeplitz(q.data(), gap, rows.data(), factor.data());
    RepairEvent(damaged.data(), start, gap, a, order, rows.data(), work.data());
    for (int i = 0; i < gap; ++i)
        EXPECT_NEAR(damaged[static_cast<size_t>(start + i)], x[static_cast<size_t>(start + i)], 1e-9) << i;
}

TEST(ClickDetection, TonalPeakNeedsItsRatioAndClearNeighbours)
{
    std::vector<double> power(129, 1.0);
    power[40] = 100.0; // a clear line
    power[80] = 3.0;   // a bump below the ratio
    std::vector<TonalPeak> peaks(200);
    const int n = FindTonalPeaks(power.data(), 129, peaks.data(), 200);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(peaks[0].bin, 40);
    // The higher of its two edges, the bump, is the reference.
    EXPECT_NEAR(peaks[0].ratio, 100.0 / 3.0, 1e-6);
    EXPECT_DOUBLE_EQ(peaks[0].floor, 1.0);
}
