#include "DecimationPlan.h"
#include "DsdSignals.h"
#include "FilterResponse.h"
#include "KaiserDesign.h"
#include "SineFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace {

TEST(KaiserDesign, BesselSeriesKeepsTheWrappedFactorials)
{
    EXPECT_DOUBLE_EQ(vxdsd::BesselI0(0.0), 1.0);
    // Below x of about 5 the series is the true function.
    EXPECT_NEAR(vxdsd::BesselI0(2.0), std::cyl_bessel_i(0.0, 2.0), 1e-12);
    const double beta = 0.1102 * 81.3;
    EXPECT_NEAR(vxdsd::BesselI0(beta) / 4.907e8, 1.0, 1e-3);
    EXPECT_NEAR(std::cyl_bessel_i(0.0, beta), 1052.4, 0.1);
}

TEST(KaiserDesign, LengthsAndCutOff)
{
    const vxdsd::KaiserLowpass d = vxdsd::DesignKaiserLowpass(2822400, 2822400, 22050, 8, 90, 1024);
    EXPECT_EQ(d.tapCount, 480);
    ASSERT_EQ(d.taps.size(), 8u * 59 + 1);
    for (std::size_t i = 0; i < d.taps.size(); ++i)
        EXPECT_DOUBLE_EQ(d.taps[i], d.taps[d.taps.size() - 1 - i]);
    // 88200 at DSD64 is cut off at 43750 Hz; 44100 is not.
    const auto high = vxdsd::DesignKaiserLowpass(2822400, 2822400, 88200, 8, 90, 1024);
    EXPECT_DOUBLE_EQ(high.taps[high.taps.size() / 2], 2.0 * 8 * 43750 / 2822400);
    const auto mid = vxdsd::DesignKaiserLowpass(2822400, 2822400, 44100, 8, 90, 1024);
    EXPECT_DOUBLE_EQ(mid.taps[mid.taps.size() / 2], 2.0 * 8 * 44100 / 2822400);
}

TEST(DecimationPlan, RatesFormsAndBlocks)
{
    struct Case {
        int dsd, pcm, l, m, k;
        std::size_t frames;
        vxdsd::DecimationForm form;
    };
    using F = vxdsd::DecimationForm;
    const Case cases[] = {
        {2822400, 44100, 1, 64, 4096, 64, F::Polyphase},      {2822400, 88200, 1, 32, 4096, 128, F::Polyphase},
        {5644800, 44100, 1, 128, 4096, 32, F::Polyphase},     {11289600, 44100, 1, 256, 4096, 16, F::Polyphase},
        {2822400, 48000, 5, 294, 2352, 40, F::Polyphase},     {3072000, 44100, 147, 10240, 10240, 147, F::Polyphase},
        {11289600, 48000, 5, 1176, 4704, 20, F::Polyphase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dsd) + " to " + std::to_string(c.pcm));
        const vxdsd::DecimationPlan p = vxdsd::MakeStreamPlan(c.dsd, c.pcm, 4096);
        EXPECT_EQ(p.l, c.l);
        EXPECT_EQ(p.m, c.m);
        EXPECT_EQ(p.blockSamples, c.k);
        EXPECT_EQ(p.entries.size(), c.frames);
        EXPECT_EQ(p.form, c.form);
        EXPECT_EQ(p.tapCount % (8 * c.l), 0);
    }
    const auto direct = vxdsd::MakeStreamPlan(2822400, 32000, 4096);
    EXPECT_EQ(direct.form, F::Direct);
    EXPECT_EQ(direct.m, 88);
    EXPECT_EQ(direct.l, 1);
}

TEST(DecimationPlan, EntriesFollowTheOutputPositions)
{
    for (auto [l, m, k] : {std::tuple{5, 294, 2352}, {147, 10240, 10240}, {10, 147, 2352}, {1, 64, 4096}}) {
        const auto entries = vxdsd::BuildEntryTable(k, l, m);
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(k) * l / m);
        for (std::size_t j = 0; j < entries.size(); ++j) {
            const auto [phase, input] = entries[j];
            const std::int64_t position = phase == 0 ? std::int64_t{input} * l : std::int64_t{input - 1} * l + phase;
            EXPECT_EQ(position, static_cast<std::int64_t>(j) * m) << l << "/" << m << " entry " << j;
        }
    }
}

TEST(DecimationResponse, PassbandAndStopband)
{
    const vxdsd::DecimationPlan p = vxdsd::MakeStreamPlan(2822400, 44100, 4096);
    const double dc = PlanResponse(p, 0);
    EXPECT_NEAR(dc, 2.0 * 0.99, 0.1); // 50 % modulation comes out near full scale
    EXPECT_GT(PlanResponse(p, 1000) / dc, 0.99);
    EXPECT_LT(20 * std::log10(PlanResponse(p, 100000) / dc), -60);
}

} // namespace
