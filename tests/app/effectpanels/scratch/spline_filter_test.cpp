// The spline-wavelet scratch filter: its tables, what it does to a clean
// tone and to a tone with clicks, the taming rule, and the passes.
#include "effectpanels/ScratchPasses.h"
#include "effectpanels/SplineTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(SplineTables, AreTheClosedFormsInSinglePrecisionAndSymmetricAboutTheirCentres)
{
    const float root3 = std::sqrt(3.0f);
    for (int k = 0; k <= 5; ++k)
        EXPECT_EQ(spline::kPrefilter[static_cast<std::size_t>(k)],
                  root3 * static_cast<float>(std::pow(root3 - 2.0f, static_cast<float>(k))))
            << k;
    const int t[11] = {1, -124, 1677, -7904, 18482, -24264, 18482, -7904, 1677, -124, 1};
    for (int n = 0; n < 11; ++n)
        EXPECT_EQ(spline::kSynthesisHigh[static_cast<std::size_t>(n)], static_cast<float>(t[n] / 40320.0)) << n;
    EXPECT_EQ(spline::kSynthesisLow, (std::array<float, 5>{0.125f, 0.5f, 0.75f, 0.5f, 0.125f}));
    EXPECT_EQ(spline::kReconstruction, (std::array<float, 3>{1.0f / 6, 2.0f / 3, 1.0f / 6}));
    EXPECT_EQ(spline::kLowPass.front(), 0.893162847f);
    EXPECT_EQ(spline::kLowPass.back(), 0.000826326665f);
    EXPECT_EQ(spline::kHighPass.front(), -1.47539449f);
    EXPECT_EQ(spline::kHighPass.back(), -0.00261160149f);
    // g(n) is laid out at n + 18 (n = -18..22), h(n) at n + 15 (n = -15..25).
    for (int k = 0; k <= 20; ++k) {
        const auto g = spline::LowPassTaps();
        const auto h = spline::HighPassTaps();
        EXPECT_EQ(g[static_cast<std::size_t>(2 + k + 18)], spline::kLowPass[static_cast<std::size_t>(k)]);
        EXPECT_EQ(g[static_cast<std::size_t>(2 - k + 18)], spline::kLowPass[static_cast<std::size_t>(k)]);
        EXPECT_EQ(h[static_cast<std::size_t>(5 + k + 15)], spline::kHighPass[static_cast<std::size_t>(k)]);
        EXPECT_EQ(h[static_cast<std::size_t>(5 - k + 15)], spline::kHighPass[static_cast<std::size_t>(k)]);
    }
}

TEST(SplineFilter, ConfiguresTheCoarseLengthAndBufferSizes)
{
    CSplineFilter f;
    f.Configure(441000);
    EXPECT_EQ(f.CoarseLength(), (441000 + 151) / 16 + 1);
    const std::size_t K = static_cast<std::size_t>(f.CoarseLength());
    EXPECT_EQ(f.ChannelFloats(), 16 * K + 672);
    EXPECT_EQ(f.LevelFloats(0), 16 * K + 935);
    EXPECT_EQ(f.LevelFloats(1), 8 * K + 43 * 8 + 247);
    EXPECT_EQ(f.LevelFloats(4), K + 43 + 247);
}

// Each row: the band, the threshold ratio r and gain q, and what comes out.
TEST(SplineFilter, TamesOnlyCoefficientsAboveTheirRunningMeanAndNeverTheFirst)
{
    struct Case {
        const char* what;
        std::vector<float> in;
        float ratio, gain;
        std::vector<float> out;
    };
    const Case cases[] = {
        {"first coefficient alone in its window", {5.0f}, 1.0f, 0.0f, {5.0f}},
        // mean of |1|,|-9| = 5; -9 becomes -((9 - 5) x 0.5 + 5) = -7.
        {"a peak above the mean is pulled towards it, sign kept", {1.0f, -9.0f}, 1.0f, 0.5f, {1.0f, -7.0f}},
        {"gain 1 changes nothing", {1.0f, -9.0f, 3.0f}, 1.0f, 1.0f, {1.0f, -9.0f, 3.0f}},
        // mean 5 x r 2 = 10 > 9: kept.
        {"a peak under r times the mean stays", {1.0f, 9.0f}, 2.0f, 0.0f, {1.0f, 9.0f}},
        {"below the mean stays", {4.0f, 2.0f}, 1.0f, 0.0f, {4.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        std::vector<float> d = c.in;
        CSplineFilter::TameBand(d.data(), static_cast<std::int64_t>(d.size()), c.ratio, c.gain);
        EXPECT_EQ(d, c.out) << c.what;
    }
    // The window holds 512 magnitudes: a run of 512 small values pushes an
    // early large one out of the mean.
    std::vector<float> d(1100, 0.01f);
    d[0] = 1000.0f;
    d[1099] = 1.0f;
    CSplineFilter::TameBand(d.data(), 1100, 1.0f, 0.0f);
    EXPECT_LT(d[1099], 0.02f) << "the mean no longer includes the first value";
}

class ScratchRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("scratch_test_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    ScratchWork MakeWork()
    {
        return ScratchWork([this] { return (dir / ("QR_" + std::to_string(next++) + ".tmp")).string(); });
    }
    // Runs the filter over one channel and gives its result.
    std::vector<float> Filter(const std::vector<float>& in, const ScratchSettings& s)
    {
        ScratchWork work = MakeWork();
        work.Configure(static_cast<std::int64_t>(in.size()));
        EXPECT_EQ(work.AllocateChannels(1), MappedFloats::Result::Ok);
        EXPECT_EQ(work.AllocateLevels(), MappedFloats::Result::Ok);
        for (std::size_t n = 0; n < in.size(); ++n)
            work.SetInput(0, static_cast<std::int64_t>(n), in[n]);
        EXPECT_TRUE(work.Run(s, nullptr));
        std::vector<float> out(in.size());
        for (std::size_t n = 0; n < in.size(); ++n)
            out[n] = work.Output(0, static_cast<std::int64_t>(n));
        EXPECT_TRUE(fs::is_empty(dir)) << "the work files are unlinked once mapped";
        return out;
    }
    static std::vector<float> Tone(std::size_t n, double amplitude)
    {
        std::vector<float> v(n);
        for (std::size_t i = 0; i < n; ++i)
            v[i] = static_cast<float>(amplitude * std::sin(2.0 * M_PI * 1000.0 * static_cast<double>(i) / 44100.0));
        return v;
    }
    // Energy of a - b over [from, to), in dB relative to the energy of ref.
    static double ErrorDb(const std::vector<float>& a, const std::vector<float>& b, const std::vector<float>& ref,
                          std::size_t from, std::size_t to)
    {
        double e = 0, r = 0;
        for (std::size_t i = from; i < to; ++i) {
            e += (static_cast<double>(a[i]) - b[i]) * (static_cast<double>(a[i]) - b[i]);
            r += static_cast<double>(ref[i]) * ref[i];
        }
        return 10.0 * std::log10(e / r);
    }

    fs::path dir;
    int next = 0;
};

TEST_F(ScratchRun, DepthZeroGivesTheInputBackAlignedForOneAndForFivePasses)
{
    const std::vector<float> tone = Tone(44100, 0.5);
    for (bool multiple : {false, true}) {
        const std::vector<float> out = Filter(tone, {6.0f, 0.0f, multiple});
        // The tables are cut at 41 taps: one pass rebuilds to about -55 dB.
        EXPECT_LT(ErrorDb(out, tone, tone, 100, tone.size() - 100), multiple ? -44.0 : -52.0) << "multiple " << multiple;
        // Five passes used to lead the source by 15 samples.
        std::vector<float> led(tone.size());
        for (std::size_t i = 0; i + 15 < tone.size(); ++i)
            led[i] = tone[i + 15];
        EXPECT_GT(ErrorDb(out, led, tone, 100, tone.size() - 100), -10.0) << "multiple " << multiple;
    }
}

TEST_F(ScratchRun, ACleanTonePassesAndAClickTrainIsReduced)
{
    const std::vector<float> tone = Tone(4 * 44100, 0.3);
    const ScratchSettings defaults;
    const std::vector<float> clean = Filter(tone, defaults);
    EXPECT_LT(ErrorDb(clean, tone, tone, 1000, tone.size() - 1000), -40.0);

    std::vector<float> clicked = tone;
    for (std::size_t i = 2000; i < clicked.size(); i += 4410) {
        clicked[i] += 0.6f;
        clicked[i + 1] -= 0.3f;
    }
    for (bool multiple : {false, true}) {
        const std::vector<float> out = Filter(clicked, {6.0f, 25.0f, multiple});
        const double before = ErrorDb(clicked, tone, tone, 1000, tone.size() - 1000);
        const double after = ErrorDb(out, tone, tone, 1000, tone.size() - 1000);
        EXPECT_LT(after, before - 12.0) << "multiple " << multiple << ": " << before << " dB -> " << after << " dB";
    }
}

class StopAt final : public ScratchProgress {
public:
    explicit StopAt(int percent) : stop_(percent) {}
    bool Stage(int id) override
    {
        stages.push_back(id);
        return true;
    }
    bool Advance(int percent) override
    {
        last = percent;
        return percent < stop_;
    }
    bool Pass(int channel, int pass, int passes) override
    {
        passText.push_back(channel * 100 + pass * 10 + passes);
        return true;
    }
    std::vector<int> stages, passText;
    int last = -1;

private:
    int stop_;
};

TEST_F(ScratchRun, ReportsStagesAndPassesAndStopsWhenAsked)
{
    const std::vector<float> tone = Tone(20000, 0.5);
    ScratchWork work = MakeWork();
    work.Configure(20000);
    ASSERT_EQ(work.AllocateChannels(2), MappedFloats::Result::Ok);
    ASSERT_EQ(work.AllocateLevels(), MappedFloats::Result::Ok);
    StopAt whole(1000);
    ASSERT_TRUE(work.Run({6.0f, 25.0f, true}, &whole));
    EXPECT_EQ(whole.last, 100);
    EXPECT_EQ(whole.passText, (std::vector<int>{15, 25, 35, 45, 55, 115, 125, 135, 145, 155}));
    const std::vector<int> onePass(whole.stages.begin(), whole.stages.begin() + 15);
    EXPECT_EQ(onePass, (std::vector<int>{20570, 20571, 20572, 20573, 20574, 20575, 20576, 20577, 20578, 20579, 20580,
                                         20581, 20582, 20583, 20584}));

    StopAt early(35);
    EXPECT_FALSE(work.Run({6.0f, 25.0f, false}, &early));
    EXPECT_EQ(early.last, 35);
    EXPECT_EQ(early.passText.size(), 1u);
}

} // namespace
