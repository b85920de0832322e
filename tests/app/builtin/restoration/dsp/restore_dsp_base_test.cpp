#include "restoration_dsp/RestoreDSPBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// An engine that delays each channel by a fixed number of samples and
// negates the right channel, so timing and channel routing both show.
class DelayingEngine : public RestoreDSPBase {
public:
    explicit DelayingEngine(int delay) : delay_(delay) { Configure(44800.0, 1, 1024); }

    void SetBypass(bool) override {}
    int GetLatency() const override { return delay_; }
    void PrepareChannels(double, int channels, int frame) override
    {
        ++prepares;
        frame_ = frame;
        for (int c = 0; c < 2; ++c) {
            line_[c].assign(static_cast<size_t>(delay_ + frame), 0.0);
            out_[c].assign(static_cast<size_t>(frame), 0.0);
            ptr_[c] = out_[c].data();
        }
        channels_ = channels;
    }
    void Reset() override { ++resets; }
    void ProcessBlock(float* const* frames) override
    {
        ++frames_;
        for (int c = 0; c < channels_; ++c) {
            auto& line = line_[c];
            for (int i = 0; i < frame_; ++i)
                line[static_cast<size_t>(delay_ + i)] = frames[c][i];
            for (int i = 0; i < frame_; ++i)
                out_[c][i] = (c == 1 ? -1.0 : 1.0) * line[i];
            line.erase(line.begin(), line.begin() + frame_);
            line.resize(static_cast<size_t>(delay_ + frame_));
        }
    }
    double* const* GetOutputs() override { return ptr_; }

    int prepares = 0;
    int resets = 0;
    int frames_ = 0;

private:
    int delay_;
    int frame_ = 0;
    int channels_ = 0;
    std::vector<double> line_[2];
    std::vector<double> out_[2];
    double* ptr_[2] = {};
};

std::vector<float> Signal(int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[i] = static_cast<float>(std::sin(0.05 * i) * 0.5 + 0.001 * (i % 7));
    return x;
}

// Runs the whole signal through in blocks of the given size (the last may be short).
void RunBlocks(DelayingEngine& engine, std::vector<float>& left, std::vector<float>& right, int block, bool bypass)
{
    const int n = static_cast<int>(left.size());
    for (int start = 0; start < n; start += block) {
        const int m = std::min(block, n - start);
        engine.ProcessStereo(left.data() + start, right.data() + start, left.data() + start, right.data() + start,
                             m, bypass);
    }
}

TEST(RestoreDSPBase, FrameAndLatencyFollowTheRate)
{
    struct Case {
        double rate;
        int frame;
        int multiplier;
    };
    for (const Case c : {Case{44100, 1024, 1}, Case{48000, 1024, 1}, Case{49999, 1024, 1}, Case{50000, 2048, 1},
                         Case{88200, 2048, 2}, Case{96000, 2048, 2}, Case{176400, 2048, 4}, Case{192000, 2048, 4}}) {
        DelayingEngine engine(100);
        engine.Configure(c.rate, 2, 512);
        EXPECT_EQ(engine.GetFrameLength(), c.frame) << c.rate;
        EXPECT_EQ(engine.GetReportedLatency(), 100 + c.frame) << c.rate;
        EXPECT_EQ(RestoreDSPBase::RateMultiplier(c.rate), c.multiplier) << c.rate;
    }
    EXPECT_EQ(RestoreDSPBase::RateFamilyBase(44100), 48000.0);
    EXPECT_EQ(RestoreDSPBase::RateFamilyBase(51001), 96000.0);
    EXPECT_EQ(RestoreDSPBase::RateFamilyBase(102001), 192000.0);
}

// Output equals input delayed by exactly the reported latency, whatever the
// host's block size, and through the bypass path too.
TEST(RestoreDSPBase, OutputIsTheInputDelayedByTheReportedLatency)
{
    for (int block : {1, 100, 1024, 3000}) {
        for (bool bypass : {false, true}) {
            DelayingEngine engine(37);
            engine.Configure(44100, 2, block);
            const int latency = engine.GetReportedLatency();
            ASSERT_EQ(latency, 37 + 1024);
            const auto x = Signal(12000);
            auto left = x, right = x;
            RunBlocks(engine, left, right, block, bypass);
            for (int i = 0; i < 12000; ++i) {
                const float expected = i < latency ? 0.0f : x[static_cast<size_t>(i - latency)];
                ASSERT_EQ(left[i], expected) << "block " << block << " bypass " << bypass << " sample " << i;
                ASSERT_EQ(right[i], bypass ? expected : -expected) << "block " << block << " sample " << i;
            }
            if (bypass)
                EXPECT_EQ(engine.frames_, 0);
        }
    }
}

// Blocks far beyond the announced size used to overflow the float FIFO.
TEST(RestoreDSPBase, BlocksLongerThanAnnouncedStayExact)
{
    DelayingEngine engine(10);
    engine.Configure(44100, 2, 64);
    const int latency = engine.GetReportedLatency();
    const auto x = Signal(40000);
    auto left = x, right = x;
    RunBlocks(engine, left, right, 20000, false);
    for (int i = 0; i < 40000; ++i)
        ASSERT_EQ(left[i], i < latency ? 0.0f : x[static_cast<size_t>(i - latency)]) << i;

    DelayingEngine mono(10);
    mono.Configure(44100, 1, 64);
    auto m = x;
    mono.ProcessMono(m.data(), m.data(), 40000, false);
    for (int i = 0; i < 40000; ++i)
        ASSERT_EQ(m[i], i < latency ? 0.0f : x[static_cast<size_t>(i - latency)]) << i;
}

// The dry delay is fed whether bypassed or not, so every bypassed stretch
// is the input delayed by the latency, also after engine stretches.
TEST(RestoreDSPBase, SwitchingBypassKeepsTheDryTimeline)
{
    DelayingEngine engine(0);
    engine.Configure(48000, 2, 256);
    const int latency = engine.GetReportedLatency();
    const auto x = Signal(8192);
    auto left = x, right = x;
    auto bypassed = [](int block) { return (block / 5) % 2 == 1; };
    for (int start = 0, k = 0; start < 8192; start += 256, ++k)
        engine.ProcessStereo(left.data() + start, right.data() + start, left.data() + start, right.data() + start,
                             256, bypassed(k));
    for (int i = 0; i < 8192; ++i)
        if (bypassed(i / 256))
            ASSERT_EQ(left[i], i < latency ? 0.0f : x[static_cast<size_t>(i - latency)]) << i;
}

TEST(RestoreDSPBase, GainsGlideOverAboutTwoHundredFiftySixSamples)
{
    DelayingEngine engine(0);
    engine.Configure(48000, 1, 4096);
    const int latency = engine.GetReportedLatency();
    std::vector<float> ones(static_cast<size_t>(latency + 4096), 1.0f);
    engine.SetOutputGain(0.5f);
    engine.ProcessMono(ones.data(), ones.data(), static_cast<int>(ones.size()), false);
    // The output stage runs from the first sample, priming zeros included.
    const float* y = ones.data() + latency;
    const double tau = 256.0;
    for (int i : {0, 256, 1024}) {
        const double gain = 0.5 + 0.5 * std::pow(1.0 - 1.0 / tau, latency + i);
        EXPECT_NEAR(y[i], gain, 1e-4) << i;
    }

    // The input gain is applied to the host's input block in place.
    DelayingEngine fast(0);
    fast.Configure(192000, 1, 4096);
    std::vector<float> in(4096, 1.0f), out(4096);
    fast.SetInputGain(0.0f);
    fast.ProcessMono(in.data(), out.data(), 4096, false);
    EXPECT_EQ(in[0], 1.0f);
    EXPECT_NEAR(in[1024], std::pow(1.0 - 1.0 / 1024, 1024), 1e-4);
    EXPECT_LT(in[4095], 0.02f);
}

TEST(RestoreDSPBase, LevelsHoldUntilCleared)
{
    DelayingEngine engine(0);
    engine.Configure(44100, 2, 4096);
    std::vector<float> l(4096, 0.25f), r(4096, -0.75f);
    engine.ProcessStereo(l.data(), r.data(), l.data(), r.data(), 4096, false);
    float first[4], second[4];
    EXPECT_EQ(engine.GetLevels(first), 4);
    engine.GetLevels(second);
    EXPECT_EQ(first[0], 0.25f);
    EXPECT_EQ(first[1], 0.75f);
    EXPECT_EQ(first[2], 0.25f);
    EXPECT_EQ(first[3], 0.75f);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(first[i], second[i]);
    engine.ClearLevels();
    engine.GetLevels(first);
    for (float v : first)
        EXPECT_EQ(v, 0.0f);
}

TEST(RestoreDSPBase, ConfigureWithUnchangedArgumentsDoesNothing)
{
    DelayingEngine engine(5);
    EXPECT_EQ(engine.prepares, 1);
    engine.Configure(44100, 2, 512);
    EXPECT_EQ(engine.prepares, 2);
    const int resets = engine.resets;
    engine.Configure(44100, 2, 512);
    EXPECT_EQ(engine.resets, resets);
    // A new block size re-sizes the FIFOs and resets, but the channels stay prepared.
    engine.Configure(44100, 2, 256);
    EXPECT_EQ(engine.prepares, 2);
    EXPECT_EQ(engine.resets, resets + 1);
}

} // namespace
