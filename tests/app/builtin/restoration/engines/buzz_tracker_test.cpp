// The buzz period tracker on generated buzz: it locks to 50 and 60 Hz and
// follows a 1 % drift, folds frequencies by octaves, sizes its search by the
// rate, and takes a search-width change from another thread while the audio
// thread runs it.
#include "Signals.h"

#include "restoration/debuzz/BuzzTracker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

constexpr double kRate = 44100.0;
constexpr int kBlock = 1024;

// The tracked frequency after each block.
std::vector<double> Track(CBuzzTracker& tracker, const std::vector<double>& signal)
{
    std::vector<double> hz;
    std::vector<float> block(kBlock);
    for (size_t start = 0; start + kBlock <= signal.size(); start += kBlock) {
        for (int i = 0; i < kBlock; ++i)
            block[static_cast<size_t>(i)] = static_cast<float>(signal[start + static_cast<size_t>(i)]);
        const float* channel = block.data();
        tracker.Process(&channel, 1);
        hz.push_back(tracker.OctaveFactor() * kRate / tracker.PeriodNow());
    }
    return hz;
}

std::vector<double> BuzzOnTone(double startHz, double endHz, double seconds)
{
    const int length = static_cast<int>(seconds * kRate);
    std::vector<double> x = signals::Buzz(length, kRate, startHz, endHz, 0.05, 12);
    const std::vector<float> tone = signals::Tone(length, kRate, 1000.0 * M_PI, 0.3);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] += tone[i];
    return x;
}

} // namespace

TEST(BuzzTracker, TracksSteadyAndDriftingBuzz)
{
    struct Case {
        double nominal, startHz, endHz;
    };
    // Steady, and drifting by 1 % up and down within the run.
    for (const Case c : {Case{50, 50, 50}, Case{60, 60, 60}, Case{50, 50, 50.5}, Case{60, 60, 59.4}}) {
        CBuzzTracker tracker;
        tracker.Rebuild(kRate, kBlock, true);
        tracker.SetWhitenTop(2.0);
        tracker.SetNominalFrequency(c.nominal);
        const double seconds = 16.0;
        const std::vector<double> hz = Track(tracker, BuzzOnTone(c.startHz, c.endHz, seconds));
        // After a settling time of 6 s the period is within 0.5 % of the buzz's.
        const size_t settled = static_cast<size_t>(6.0 * kRate / kBlock);
        for (size_t b = settled; b < hz.size(); ++b) {
            const double truth = c.startHz + (c.endHz - c.startHz) * (b + 1.0) * kBlock / (seconds * kRate);
            ASSERT_NEAR(hz[b] / truth, 1.0, 0.005) << c.nominal << " Hz buzz from " << c.startHz << " block " << b;
        }
    }
}

TEST(BuzzTracker, FoldsByOctavesAndSizesItsSearch)
{
    CBuzzTracker primary, secondary(true);
    primary.Rebuild(kRate, kBlock, true);
    secondary.Rebuild(kRate, kBlock, true);
    primary.SetNominalFrequency(420.0);
    secondary.SetNominalFrequency(420.0);
    EXPECT_DOUBLE_EQ(primary.OctaveFactor(), 4.0);
    EXPECT_DOUBLE_EQ(secondary.OctaveFactor(), 16.0);
    EXPECT_DOUBLE_EQ(primary.NominalPeriod(), kRate / 105.0);

    struct Case {
        double rate;
        int block, mode, halfWidth, lagStep;
    };
    for (const Case c : {Case{44100, 1024, 0, 13, 1}, Case{48000, 1024, 1, 58, 1}, Case{44100, 1024, 2, 103, 1},
                         Case{96000, 2048, 0, 13, 2}, Case{96000, 2048, 1, 30, 2}}) {
        CBuzzTracker t;
        t.SetSearchWidth(c.mode);
        t.Rebuild(c.rate, c.block, true);
        EXPECT_EQ(t.HalfWidth(), c.halfWidth) << c.rate << " mode " << c.mode;
        EXPECT_EQ(t.LagStep(), c.lagStep);
    }
}

TEST(BuzzTracker, SilenceKeepsTheEstimateAtTheCentre)
{
    CBuzzTracker tracker;
    tracker.Rebuild(kRate, kBlock, true);
    tracker.SetNominalFrequency(50.0);
    const std::vector<double> hz = Track(tracker, std::vector<double>(40 * kBlock, 0.0));
    EXPECT_DOUBLE_EQ(tracker.Estimate(), 882.0);
    EXPECT_DOUBLE_EQ(hz.back(), 50.0);
}

// The width is taken by the audio thread at its next block, so a change
// from another thread never meets a block half way.
TEST(BuzzTracker, SearchWidthChangesWhileProcessingAreTakenBetweenBlocks)
{
    CBuzzTracker tracker;
    tracker.Rebuild(kRate, kBlock, true);
    tracker.SetSearchWidth(0);
    tracker.SetNominalFrequency(50.0);
    const std::vector<double> buzz = BuzzOnTone(50, 50, 3.0);
    std::atomic<bool> done{false};
    std::thread other([&] {
        for (int i = 0; !done.load(); ++i) {
            tracker.SetSearchWidth(i % 3);
            std::this_thread::yield();
        }
    });
    Track(tracker, buzz);
    done = true;
    other.join();
    tracker.SetSearchWidth(1);
    Track(tracker, std::vector<double>(buzz.begin(), buzz.begin() + kBlock));
    EXPECT_EQ(tracker.HalfWidth(), 58);
    tracker.SetSearchWidth(0);
    EXPECT_EQ(tracker.HalfWidth(), 58) << "not before the next block";
    const std::vector<double> hz = Track(tracker, buzz);
    EXPECT_EQ(tracker.HalfWidth(), 13);
    EXPECT_NEAR(hz.back(), 50.0, 0.25);
}
