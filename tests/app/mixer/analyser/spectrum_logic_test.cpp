// The analyser's axes, level scale, zoom and peak hold, and its transform on
// generated tones.
#include "analyser/PeakHold.h"
#include "analyser/SpectrumAxes.h"
#include "analyser/SpectrumMath.h"

#include "winui/WinTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

std::vector<std::string> Texts(const SpectrumAxis& axis)
{
    std::vector<std::string> out;
    for (const AxisLabel& label : axis.labels)
        out.push_back(label.text);
    return out;
}

TEST(SpectrumAxes, LinearLabelsFollowTheRateTable)
{
    const SpectrumAxis cd = LinearSpectrumAxis(44100, 2048, 500);
    EXPECT_EQ(Texts(cd), (std::vector<std::string>{"2.5k", "5k", "7.5k", "10k", "12.5k", "15k", "17.5k", "20k"}));
    EXPECT_EQ(cd.labels[0].x, static_cast<int>(2500.0 * 500 / 22050.0));
    EXPECT_EQ(cd.binX[512], 250);
    const SpectrumAxis dat = LinearSpectrumAxis(48000, 2048, 500);
    ASSERT_EQ(dat.labels.size(), 9u);
    EXPECT_EQ(dat.labels.back().text, "22.5k");
    EXPECT_EQ(LinearSpectrumAxis(11025, 2048, 500).labels[0].text, "630");
    // A rate outside the table steps by 1000 Hz, as many labels as fit.
    const SpectrumAxis odd = LinearSpectrumAxis(12000, 2048, 600);
    EXPECT_EQ(Texts(odd), (std::vector<std::string>{"1k", "2k", "3k", "4k", "5k", "6k"}));
}

TEST(SpectrumAxes, TheLogarithmicAxisRunsFromTheBinWidthToHalfTheRate)
{
    const SpectrumAxis axis = LogSpectrumAxis(44100, 2048, 500);
    EXPECT_EQ(axis.binX.front(), 0);
    EXPECT_NEAR(axis.binX.back(), 500, 1);
    ASSERT_FALSE(axis.labels.empty());
    EXPECT_EQ(axis.labels.front().text, "40");
    EXPECT_EQ(axis.labels.back().text, "20k");
    ASSERT_FALSE(axis.grid.empty());
    EXPECT_EQ(axis.grid.front().frequency, 30.0);
    EXPECT_EQ(axis.grid.back().frequency, 20000.0);
    for (const AxisGridLine& line : axis.grid)
        EXPECT_EQ(line.strong, line.frequency == 100 || line.frequency == 1000 || line.frequency == 10000)
            << line.frequency;
}

TEST(SpectrumAxes, ZoomKeepsTheViewCentred)
{
    EXPECT_EQ(LevelPage(0), 141);
    EXPECT_EQ(LevelPage(1), 105);
    EXPECT_EQ(ZoomedPosition(0, 141, 105), 18);
    EXPECT_EQ(ZoomedPosition(0, 105, 141), 0);
    EXPECT_EQ(ZoomedPosition(140, 19, 25), 116) << "kept within 0..141 - page";
}

TEST(PeakHoldTest, NormalPeaksHoldAndActionPeaksSinkAndAge)
{
    PeakHold peaks(4);
    peaks.Take(1, 20.0);
    peaks.Take(1, 30.0);
    EXPECT_EQ(peaks.Held(1), 20.0);
    EXPECT_EQ(peaks.Falling(1), 20.0);
    for (int i = 0; i < 10; ++i)
        peaks.Sink(4);
    EXPECT_NEAR(peaks.Falling(1), 24.0, 1e-9) << "4 units in 10 frames";
    EXPECT_EQ(peaks.Held(1), 20.0);
    EXPECT_EQ(peaks.Age(1), 10);
    peaks.Take(1, 22.0);
    EXPECT_EQ(peaks.Age(1), 0) << "renewed";
    EXPECT_EQ(PeakHold::ActionColour(0), RGB(255, 0, 0));
    EXPECT_EQ(PeakHold::ActionColour(26), RGB(255, 255, 0));
    EXPECT_EQ(PeakHold::ActionColour(52), RGB(255, 255, 255));
    peaks.Reset();
    EXPECT_EQ(peaks.Held(1), PeakHold::kReset);
}

std::vector<float> Sine(int n, double cycles, double amplitude)
{
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * cycles * i / n));
    return s;
}

TEST(SpectrumMath, AToneOnABinPeaksThereAtItsLevel)
{
    SpectrumTransform transform(2048);
    std::vector<float> magnitudes(1024);
    struct {
        int window;
        double expected; // level units below the top for a full-scale tone
    } cases[] = {{kWindowHann, 3.0103}, {kWindowRectangular, -3.0103}};
    for (const auto& c : cases) {
        transform.SetWindow(c.window);
        for (double amplitude : {1.0, 0.5}) {
            transform.Magnitudes(Sine(2048, 100, amplitude).data(), magnitudes.data());
            int peak = 0;
            for (int i = 1; i < 1024; ++i)
                if (magnitudes[static_cast<std::size_t>(i)] > magnitudes[static_cast<std::size_t>(peak)])
                    peak = i;
            EXPECT_EQ(peak, 100);
            EXPECT_NEAR(SpectrumLevel(magnitudes[100], 2048), c.expected - 20 * std::log10(amplitude), 0.01)
                << c.window << " " << amplitude;
        }
    }
    std::vector<float> silence(2048, 0.0f);
    transform.Magnitudes(silence.data(), magnitudes.data());
    EXPECT_GT(SpectrumLevel(magnitudes[10], 2048), 141.0) << "digital silence lies below the bottom edge";
}

// At the analyser's 2048 points, and at the small sizes whose first,
// middle and mirrored bins fall together (every bin there).
TEST(SpectrumMath, EveryBinMatchesTheDirectTransformOfTheWindowedSamples)
{
    for (const int n : {2, 4, 8, 16, 2048}) {
        std::vector<float> samples(static_cast<std::size_t>(n));
        unsigned seed = 12345;
        for (float& s : samples) {
            seed = seed * 1103515245u + 12345u;
            s = static_cast<float>((seed >> 8) % 20001) / 10000.0f - 1.0f;
        }
        double mean = 0;
        for (float s : samples)
            mean += s;
        mean /= n;
        std::vector<int> bins;
        if (n <= 16) {
            for (int k = 0; k < n / 2; ++k)
                bins.push_back(k);
        } else {
            bins = {0, 1, 2, 100, 511, 512, 513, 1000, 1023};
        }
        SpectrumTransform transform(n);
        for (int window : {kWindowHann, kWindowBlackman, kWindowRectangular}) {
            transform.SetWindow(window);
            std::vector<float> magnitudes(static_cast<std::size_t>(n / 2));
            transform.Magnitudes(samples.data(), magnitudes.data());
            for (int k : bins) {
                double re = 0, im = 0;
                for (int i = 0; i < n; ++i) {
                    const double a = (window == kWindowHann) ? 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / n)
                                     : (window == kWindowBlackman)
                                         ? 0.42 - 0.5 * std::cos(2 * std::numbers::pi * i / n) +
                                               0.08 * std::cos(4 * std::numbers::pi * i / n)
                                         : 1.0;
                    const double x = (samples[static_cast<std::size_t>(i)] - mean) * a;
                    re += x * std::cos(2 * std::numbers::pi * k * i / n);
                    im -= x * std::sin(2 * std::numbers::pi * k * i / n);
                }
                EXPECT_NEAR(magnitudes[static_cast<std::size_t>(k)], std::hypot(re, im), 1e-3 + 1e-5 * std::hypot(re, im))
                    << "n " << n << " window " << window << " bin " << k;
            }
        }
    }
}

} // namespace
