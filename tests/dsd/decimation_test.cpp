#include "DecimationPlan.h"
#include "DsdSignals.h"
#include "FilterResponse.h"
#include "KaiserDesign.h"
#include "SineFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <random>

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
        {2822400, 22050, 1, 128, 4096, 32, F::Polyphase},
        {5644800, 22050, 1, 256, 4096, 16, F::Polyphase},
        {11289600, 1411200, 1, 8, 4096, 512, F::Polyphase},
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

// 44.1 and 48 kHz and their doublings up to 16 times go through a middle rate
// of four times the DSD rate's family base, doubled up to 40 % of the PCM
// rate and four times the band but at most an eighth of the DSD rate.
TEST(DecimationPlan, AudioRatesTakeTheTwoStages)
{
    struct Case {
        int dsd, pcm, m1, l2, m2;
    };
    const Case cases[] = {
        {2822400, 44100, 16, 1, 4},   {5644800, 48000, 32, 40, 147}, {11289600, 88200, 64, 1, 2},
        {2822400, 96000, 16, 80, 147}, {3072000, 44100, 16, 147, 640}, {6144000, 96000, 32, 1, 2},
        {2822400, 176400, 16, 1, 1},   {2822400, 192000, 16, 160, 147}, {2822400, 352800, 16, 2, 1},
        {2822400, 768000, 8, 320, 147}, {11289600, 352800, 16, 1, 2},   {3072000, 705600, 8, 147, 80},
        {2822400, 384000, 16, 320, 147},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dsd) + " to " + std::to_string(c.pcm));
        const vxdsd::DecimationPlan p = vxdsd::MakeStreamPlan(c.dsd, c.pcm, 4096);
        ASSERT_EQ(p.form, vxdsd::DecimationForm::Cascade);
        const vxdsd::CascadePlan& s = *p.cascade;
        EXPECT_EQ(s.m1, c.m1);
        EXPECT_EQ(s.l2, c.l2);
        EXPECT_EQ(s.m2, c.m2);
        EXPECT_EQ(s.firstTaps % 8, 0);
        EXPECT_EQ(s.phaseTaps % 8, 0);
        EXPECT_GE(s.gridOffset, 0);
        EXPECT_LT(s.gridOffset, s.m2);
        EXPECT_EQ(p.History(), (s.phaseTaps - 1) * s.m1 + s.firstTaps);
    }
    for (const auto& [dsd, pcm] : {std::pair{2822400, 22050}, {2822400, 1411200}, {2822400, 32000}, {2822401, 44100}})
        EXPECT_NE(vxdsd::MakeStreamPlan(dsd, pcm, 4096).form, vxdsd::DecimationForm::Cascade) << dsd << " " << pcm;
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

// Where the processor multiplies, the cascade's block gives the frames the
// byte tables and the entry kernels give (those other processors take), at
// every kind of ratio: kept, doubled, and with many phases.
TEST(DecimationPlan, CascadeBlocksAlikeInBothForms)
{
    const vxdsd::ProcessorFeatures f = vxdsd::DetectProcessorFeatures();
    if (!f.avx2 || !f.fma)
        GTEST_SKIP() << "no AVX2 and FMA";
    std::mt19937 random(5);
    for (const int pcm : {44100, 48000, 88200, 96000, 176400, 192000, 352800, 384000}) {
        SCOPED_TRACE(pcm);
        const vxdsd::CascadePlan& plan = *vxdsd::MakeCascade(2822400, pcm);
        const int samples = 8 * 6000;
        const std::int64_t blockStart = 8 * 12345;
        std::vector<unsigned char> bytes(static_cast<std::size_t>(plan.historyBytes + samples / 8));
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(random());
        std::vector<float> frames[2];
        for (const bool multiply : {false, true}) {
            vxdsd::AlignedFloats scratch(static_cast<std::size_t>(vxdsd::CascadeScratch(plan, samples)));
            std::vector<vxdsd::PhaseEntry> entries(static_cast<std::size_t>(vxdsd::CascadeMaxFrames(plan, samples)));
            std::vector<float>& out = frames[multiply];
            out.resize(entries.size());
            out.resize(static_cast<std::size_t>(vxdsd::FilterCascadeBlock(
                plan, vxdsd::Kernels(), vxdsd::MakeFirstStage(plan, true, multiply), bytes.data(), blockStart,
                samples, scratch.data(), entries.data(), out.data())));
        }
        ASSERT_EQ(frames[0].size(), frames[1].size());
        EXPECT_NEAR(static_cast<double>(frames[0].size()), static_cast<double>(samples) * pcm / 2822400, 2);
        for (std::size_t i = 0; i < frames[0].size(); ++i)
            ASSERT_NEAR(frames[1][i], frames[0][i], 1e-5) << "frame " << i;
    }
}

double Db(double ratio)
{
    return 20 * std::log10(ratio);
}

double Folded(double hz, double rate)
{
    return std::fabs(hz - rate * std::round(hz / rate));
}

// From the taps: flat to 0.1 dB up to 90 % of the band's edge (18 kHz at
// 44.1 kHz), at most 1 dB down at the edge, and every frequency that either
// stage folds into the band at least 100 dB down. The edge is 20 kHz at
// 44.1 kHz, scaled with the rate; above 96 kHz it stays at that of 88.2 or
// 96 kHz from DSD64, times the DSD rate's multiple of 64.
TEST(DecimationResponse, BandFlatAndWhatFoldsIntoItRejected)
{
    struct Case {
        int dsd, pcm;
        double band;
    };
    const Case cases[] = {
        {2822400, 44100, 20000},   {2822400, 48000, 21769},   {2822400, 88200, 40000},   {2822400, 96000, 43537},
        {5644800, 44100, 20000},   {5644800, 48000, 21769},   {11289600, 44100, 20000},  {11289600, 48000, 21769},
        {11289600, 96000, 43537},  {3072000, 44100, 20000},   {6144000, 48000, 21769},   {12288000, 88200, 40000},
        {2822400, 176400, 40000},  {2822400, 192000, 40000},  {2822400, 352800, 40000},  {2822400, 384000, 40000},
        {2822400, 705600, 40000},  {2822400, 768000, 40000},  {3072000, 176400, 43537},  {3072000, 352800, 43537},
        {5644800, 176400, 80000},  {5644800, 352800, 80000},  {11289600, 192000, 87075}, {11289600, 352800, 160000},
        {12288000, 384000, 174150},
    };
    for (const auto& [dsd, pcm, band] : cases) {
        SCOPED_TRACE(std::to_string(dsd) + " to " + std::to_string(pcm));
        const vxdsd::DecimationPlan plan = vxdsd::MakeStreamPlan(dsd, pcm, 4096);
        ASSERT_EQ(plan.form, vxdsd::DecimationForm::Cascade);
        const vxdsd::CascadePlan& p = *plan.cascade;
        const auto h2 = SecondStagePrototype(p);
        const double mid = static_cast<double>(dsd) / p.m1;
        auto both = [&](double f) { return Db(FirstStageResponse(p, f) * SecondStageResponse(p, h2, f)); };
        double worstFlat = 0;
        for (double f = 0; f <= 0.9 * band; f += 250)
            worstFlat = std::max(worstFlat, std::fabs(both(f)));
        EXPECT_LT(worstFlat, 0.1);
        EXPECT_GT(both(band), -1);
        EXPECT_LT(both(band), 0.1);
        double worstFirst = -300;
        for (double f = mid - band; f < dsd / 2.0; f += 499)
            if (Folded(f, mid) <= band)
                worstFirst = std::max(worstFirst, Db(FirstStageResponse(p, f)));
        EXPECT_LT(worstFirst, -100);
        double worstSecond = -300;
        // The second stage sees its input's spectrum and, when it interpolates, the images up to the middle rate.
        for (double f = pcm - band; f < std::min(mid, p.l2 * mid / 2); f += 97)
            if (Folded(f, pcm) <= band)
                worstSecond = std::max(worstSecond, Db(SecondStageResponse(p, h2, f)));
        EXPECT_LT(worstSecond, -100);
        // Where the band stops short of the rate's own, the modulator's noise
        // (and any image of the interpolation) is cut from a transition as
        // wide as that band's on.
        double worstNoise = -300;
        for (double f = band + pcm * (1 - 2 * 20000.0 / 44100); f < pcm / 2.0; f += 97)
            worstNoise = std::max(worstNoise, both(f));
        EXPECT_LT(worstNoise, -100);
        std::printf("%d to %d: band within %.4f dB, %.3f dB at %.0f Hz; folding in: first stage %.1f dB, second "
                    "%.1f dB; above the band %.1f dB\n",
                    dsd, pcm, worstFlat, both(band), band, worstFirst, worstSecond, worstNoise);
    }
}

} // namespace
