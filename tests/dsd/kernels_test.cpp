#include "ByteSums.h"
#include "Cascade.h"
#include "DecimationPlan.h"
#include "InterpolationPlan.h"
#include "LaneSums.h"
#include "Kernels.h"
#include "SampleCodecs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

using vxdsd::KernelForm;
using vxdsd::PhaseEntry;

// l phase tables of random taps in [-1, 1], and their pointers as the kernels take them.
struct PhaseTables {
    std::vector<vxdsd::AlignedFloats> tables;
    std::vector<const float*> pointers;
};
PhaseTables RandomPhaseTables(int l, int taps, std::mt19937& random)
{
    std::uniform_real_distribution<float> u(-1, 1);
    PhaseTables t{std::vector<vxdsd::AlignedFloats>(static_cast<std::size_t>(l), vxdsd::AlignedFloats(taps)), {}};
    for (auto& table : t.tables) {
        for (float& tap : table)
            tap = u(random);
        t.pointers.push_back(table.data());
    }
    return t;
}

// Each frame within float rounding of the plain loop's: 1e-6 of the magnitude of its products.
void ExpectFramesNear(const std::vector<float>& out, const std::vector<float>& expected,
                      const std::vector<PhaseEntry>& entries, const vxdsd::AlignedFloats& x,
                      const std::vector<const float*>& pointers, int taps)
{
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const auto [p, at] = entries[e];
        double magnitude = 0;
        for (int m = 0; m < taps; ++m)
            magnitude += std::fabs(x[static_cast<std::size_t>(at + m)] * pointers[static_cast<std::size_t>(p)][m]);
        ASSERT_NEAR(out[e], expected[e], 1e-6 * magnitude) << "frame " << e;
    }
}

TEST(Kernels, FormFollowsTheProcessor)
{
    struct Case {
        vxdsd::ProcessorFeatures f;
        KernelForm form;
    };
    const Case cases[] = {
        {{}, KernelForm::Scalar},
        {{true, true, true, false, false, false}, KernelForm::Sse},
        {{true, true, true, true, false, false}, KernelForm::Sse3},
        {{true, true, true, true, true, false}, KernelForm::Avx},
        {{false, false, false, false, false, true}, KernelForm::Avx},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vxdsd::ChooseKernelForm(c.f), c.form);
    EXPECT_EQ(vxdsd::Kernels().form, vxdsd::ChooseKernelForm(vxdsd::DetectProcessorFeatures()));
}

std::vector<KernelForm> FormsOfThisProcessor()
{
    const vxdsd::ProcessorFeatures f = vxdsd::DetectProcessorFeatures();
    std::vector<KernelForm> forms{KernelForm::Scalar};
    if (f.sse)
        forms.push_back(KernelForm::Sse);
    if (f.sse3)
        forms.push_back(KernelForm::Sse3);
    if (f.avx)
        forms.push_back(KernelForm::Avx);
    return forms;
}

struct PhaseCase {
    std::string name;
    std::vector<vxdsd::AlignedFloats> tables;
    std::vector<const float*> pointers;
    int l = 1, t = 0;
    std::vector<PhaseEntry> entries;
    vxdsd::AlignedFloats x;
};

// The tables and entries of real plans, and a made-up one whose taps are not
// a whole number of vectors and whose entries end with a partial group.
std::vector<PhaseCase> PhaseCases()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> u(-1, 1);
    std::vector<PhaseCase> cases;
    auto add = [&](std::string name, std::vector<vxdsd::AlignedFloats> tables, int l, int t,
                   std::vector<PhaseEntry> entries, int history, int block) {
        PhaseCase c{std::move(name), std::move(tables), {}, l, t, std::move(entries), {}};
        for (const auto& table : c.tables)
            c.pointers.push_back(table.data());
        c.x.resize(static_cast<std::size_t>(history + block + 1));
        for (float& v : c.x)
            v = u(random);
        cases.push_back(std::move(c));
    };
    const auto up = vxdsd::MakeInterpolationPlan(2822400, 44100);
    add("interpolation 44100 to 2822400", up.tables, up.l, up.tapCount, up.entries, up.History(), up.blockFrames);
    const auto down = vxdsd::MakeStreamPlan(2822400, 48000, 4096);
    add("decimation 2822400 to 48000", down.tables, down.l, down.tapCount, down.entries, down.History(),
        down.blockSamples);
    std::vector<vxdsd::AlignedFloats> odd(3, vxdsd::AlignedFloats(21));
    for (auto& table : odd)
        for (float& v : table)
            v = u(random);
    std::vector<PhaseEntry> entries;
    for (int e = 0; e < 29; ++e)
        entries.push_back({e % 3, e * 2});
    add("20 taps, 29 entries", odd, 3, 60, entries, 20, 60);
    return cases;
}

TEST(Kernels, EveryFormSumsAsThePlainLoopDoes)
{
    const auto& plain = vxdsd::KernelsOfForm(KernelForm::Scalar);
    for (const PhaseCase& c : PhaseCases()) {
        const int taps = c.t / c.l;
        std::vector<float> expected(c.entries.size());
        plain.phase(expected.data(), c.x.data(), c.pointers.data(), c.l, c.t, c.entries.data(),
                    static_cast<int>(c.entries.size()));
        for (KernelForm form : FormsOfThisProcessor()) {
            SCOPED_TRACE(c.name + ", form " + std::to_string(static_cast<int>(form)));
            const auto& k = vxdsd::KernelsOfForm(form);
            std::vector<float> out(c.entries.size(), NAN);
            ASSERT_EQ(k.phase(out.data(), c.x.data(), c.pointers.data(), c.l, c.t, c.entries.data(),
                              static_cast<int>(c.entries.size())),
                      static_cast<int>(c.entries.size()));
            for (std::size_t e = 0; e < out.size(); ++e) {
                const float* x = c.x.data() + c.entries[e].input;
                const float* t = c.pointers[static_cast<std::size_t>(c.entries[e].phase)];
                double magnitude = 0;
                for (int m = 0; m < taps; ++m)
                    magnitude += std::fabs(x[m] * t[m]);
                ASSERT_NEAR(out[e], expected[e], 1e-6 * magnitude) << "entry " << e;
                // An entry's sum does not depend on where in a group of entries it falls.
                float single = NAN;
                k.dot(&single, x, t, taps);
                ASSERT_EQ(out[e], single) << "entry " << e;
            }
        }
    }
}

TEST(Kernels, TheTwoFourWideFormsGiveTheSameSums)
{
    const vxdsd::ProcessorFeatures f = vxdsd::DetectProcessorFeatures();
    if (!f.sse3)
        GTEST_SKIP() << "no SSE3";
    for (const PhaseCase& c : PhaseCases()) {
        SCOPED_TRACE(c.name);
        std::vector<float> sse(c.entries.size()), sse3(c.entries.size());
        const int n = static_cast<int>(c.entries.size());
        vxdsd::KernelsOfForm(KernelForm::Sse).phase(sse.data(), c.x.data(), c.pointers.data(), c.l, c.t,
                                                    c.entries.data(), n);
        vxdsd::KernelsOfForm(KernelForm::Sse3).phase(sse3.data(), c.x.data(), c.pointers.data(), c.l, c.t,
                                                     c.entries.data(), n);
        EXPECT_EQ(sse, sse3);
    }
}

// The gathering form gives the plain loop's bits for every window, at every
// stride the cascade uses (one to eight bytes) and for counts and window
// lengths that leave a remainder; each window is also summed by hand.
TEST(ByteSums, TheGatheringFormSumsEveryWindowAsThePlainLoop)
{
    if (!vxdsd::DetectProcessorFeatures().avx2)
        GTEST_SKIP() << "no AVX2";
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-1, 1);
    std::vector<float> table(40 * 256);
    for (float& t : table)
        t = value(random);
    for (const auto& [stride, groups, count] : {std::tuple{1, 12, 37}, {2, 32, 64}, {2, 31, 9}, {4, 25, 17},
                                                 {8, 40, 23}, {16, 7, 8}}) {
        SCOPED_TRACE(std::to_string(stride) + " " + std::to_string(groups) + " " + std::to_string(count));
        // Exactly the bytes the windows cover, so that reading past them shows under the sanitizer.
        std::vector<unsigned char> bytes(static_cast<std::size_t>((count - 1) * stride + groups));
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(random());
        std::vector<float> plain(static_cast<std::size_t>(count)), gathered(plain.size(), NAN);
        vxdsd::ByteSumsScalar(plain.data(), table.data(), bytes.data(), stride, groups, count);
        vxdsd::ByteSumsAvx2(gathered.data(), table.data(), bytes.data(), stride, groups, count);
        EXPECT_EQ(plain, gathered);
        for (int i = 0; i < count; ++i) {
            double sum = 0;
            for (int k = 0; k < groups; ++k)
                sum += table[static_cast<std::size_t>(k * 256 + bytes[static_cast<std::size_t>(i * stride + k)])];
            ASSERT_NEAR(plain[static_cast<std::size_t>(i)], sum, 1e-5) << "window " << i;
        }
    }
}

// The multiplying form sums the cascade's real windows as its byte tables do,
// in either bit order, and a window's bits do not depend on where it falls:
// in a group of eight, alone after them, or across the tiles' edges.
TEST(ByteSums, TheMultiplyingFormSumsTheWindowsAsTheTables)
{
    const vxdsd::ProcessorFeatures f = vxdsd::DetectProcessorFeatures();
    if (!f.avx2 || !f.fma)
        GTEST_SKIP() << "no AVX2 and FMA";
    std::mt19937 random(11);
    for (const auto& [dsd, pcm] : {std::pair{2822400, 44100}, {2822400, 352800}, {5644800, 96000}}) {
        const vxdsd::CascadePlan& plan = *vxdsd::MakeCascade(dsd, pcm);
        const int stride = plan.m1 / 8, groups = plan.firstTaps / 8, count = 150;
        std::vector<unsigned char> bytes(static_cast<std::size_t>((count - 1) * stride + groups));
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(random());
        double magnitude = 0;
        for (double t : plan.first)
            magnitude += std::fabs(t);
        vxdsd::AlignedFloats tile(static_cast<std::size_t>(vxdsd::TapSumsTile(stride, groups)));
        for (const bool lsbFirst : {false, true}) {
            SCOPED_TRACE(std::to_string(dsd) + " to " + std::to_string(pcm) + (lsbFirst ? " lsb" : " msb"));
            const vxdsd::FirstStage byTable = vxdsd::MakeFirstStage(plan, lsbFirst, false);
            const vxdsd::FirstStage byTaps = vxdsd::MakeFirstStage(plan, lsbFirst, true);
            std::vector<float> tables(static_cast<std::size_t>(count)), taps(tables.size(), NAN);
            vxdsd::ByteSumsScalar(tables.data(), byTable.byteTable.data(), bytes.data(), stride, groups, count);
            vxdsd::TapSumsFma(taps.data(), byTaps.taps.data(), bytes.data(), stride, groups, count, lsbFirst,
                              tile.data());
            for (int i = 0; i < count; ++i)
                ASSERT_NEAR(taps[static_cast<std::size_t>(i)], tables[static_cast<std::size_t>(i)], 1e-6 * magnitude)
                    << "window " << i;
            for (const int skip : {1, 5, 61}) {
                std::vector<float> later(static_cast<std::size_t>(count - skip), NAN);
                vxdsd::TapSumsFma(later.data(), byTaps.taps.data(), bytes.data() + skip * stride, stride, groups,
                                  count - skip, lsbFirst, tile.data());
                EXPECT_EQ(later, std::vector<float>(taps.begin() + skip, taps.end())) << "from window " << skip;
            }
        }
    }
}

// The side-by-side form of the second stage sums each frame as the plain loop
// does, for one phase and for two starting at either, and a frame's bits do
// not depend on where it falls: in a row of 64 or 16 frames, a lone vector,
// or the frames one by one after them.
TEST(LaneSums, FramesSumAsThePlainLoopWhereverTheyFall)
{
    const vxdsd::ProcessorFeatures f = vxdsd::DetectProcessorFeatures();
    if (!f.avx2 || !f.fma)
        GTEST_SKIP() << "no AVX2 and FMA";
    std::mt19937 random(13);
    std::uniform_real_distribution<float> u(-1, 1);
    const auto& plain = vxdsd::KernelsOfForm(KernelForm::Scalar);
    for (const auto& [l, taps] : {std::pair{1, 80}, {2, 40}, {2, 8}}) {
        const auto [tables, pointers] = RandomPhaseTables(l, taps, random);
        const int count = 157, input = 3;
        vxdsd::AlignedFloats x(static_cast<std::size_t>(input + (count + 1) / l + taps + 1));
        for (float& v : x)
            v = u(random);
        for (int phase = 0; phase < l; ++phase) {
            SCOPED_TRACE(std::to_string(l) + " phases of " + std::to_string(taps) + " from " + std::to_string(phase));
            std::vector<PhaseEntry> entries;
            for (int e = 0; e < count; ++e)
                entries.push_back({(phase + e) % l, input + (phase + e) / l});
            std::vector<float> expected(static_cast<std::size_t>(count)), out(expected.size(), NAN);
            plain.phase(expected.data(), x.data(), pointers.data(), l, l * taps, entries.data(), count);
            ASSERT_EQ(vxdsd::LaneSumsFma(out.data(), x.data(), pointers.data(), l, taps, input, phase, count), count);
            ASSERT_NO_FATAL_FAILURE(ExpectFramesNear(out, expected, entries, x, pointers, taps));
            for (const int skip : {1, 2, 9, 70}) {
                std::vector<float> later(static_cast<std::size_t>(count - skip), NAN);
                vxdsd::LaneSumsFma(later.data(), x.data(), pointers.data(), l, taps, input + (phase + skip) / l,
                                   (phase + skip) % l, count - skip);
                EXPECT_EQ(later, std::vector<float>(out.begin() + skip, out.end())) << "from frame " << skip;
            }
        }
    }
}

// The period form sums each frame as the plain loop does, for the ratios of
// 192 and 384 kHz and one whose frames end inside a period, and a frame's
// bits do not depend on where it falls among the lanes.
TEST(LaneSums, PeriodFramesSumAsThePlainLoopWhereverTheyFall)
{
    const vxdsd::ProcessorFeatures f = vxdsd::DetectProcessorFeatures();
    if (!f.avx2 || !f.fma)
        GTEST_SKIP() << "no AVX2 and FMA";
    std::mt19937 random(17);
    std::uniform_real_distribution<float> u(-1, 1);
    const auto& plain = vxdsd::KernelsOfForm(KernelForm::Scalar);
    struct Case {
        int l, m, taps, count;
    };
    for (const Case& c : {Case{320, 147, 40, 21000}, Case{160, 147, 72, 10300}, Case{7, 3, 16, 500}}) {
        const auto [tables, pointers] = RandomPhaseTables(c.l, c.taps, random);
        const int input = 2;
        const int xCount = input + static_cast<int>((static_cast<long>(c.count) * c.m + c.l) / c.l) + c.taps;
        vxdsd::AlignedFloats x(static_cast<std::size_t>(xCount));
        for (float& v : x)
            v = u(random);
        vxdsd::AlignedFloats work(static_cast<std::size_t>(vxdsd::PeriodSumsWork(c.m, c.taps)));
        for (const int phase : {0, c.l - 1}) {
            SCOPED_TRACE(std::to_string(c.l) + "/" + std::to_string(c.m) + " from phase " + std::to_string(phase));
            std::vector<PhaseEntry> entries;
            for (long e = 0; e < c.count; ++e)
                entries.push_back({static_cast<int>((phase + e * c.m) % c.l),
                                   input + static_cast<int>((phase + e * c.m) / c.l)});
            ASSERT_LE(entries.back().input + c.taps, xCount);
            std::vector<float> expected(entries.size()), out(entries.size(), NAN);
            plain.phase(expected.data(), x.data(), pointers.data(), c.l, c.l * c.taps, entries.data(), c.count);
            ASSERT_EQ(vxdsd::PeriodSumsFma(out.data(), x.data(), xCount, pointers.data(), c.l, c.m, c.taps, input,
                                           phase, c.count, work.data()),
                      c.count);
            ASSERT_NO_FATAL_FAILURE(ExpectFramesNear(out, expected, entries, x, pointers, c.taps));
            for (const int skip : {1, 333}) {
                const long g = phase + static_cast<long>(skip) * c.m;
                std::vector<float> later(static_cast<std::size_t>(c.count - skip), NAN);
                vxdsd::PeriodSumsFma(later.data(), x.data(), xCount, pointers.data(), c.l, c.m, c.taps,
                                     input + static_cast<int>(g / c.l), static_cast<int>(g % c.l), c.count - skip,
                                     work.data());
                EXPECT_EQ(later, std::vector<float>(out.begin() + skip, out.end())) << "from frame " << skip;
            }
        }
    }
}

// Four samples at a time and one by one alike: clipped and counted beyond
// full scale, NaN as negative full scale, truncated toward zero, little-endian.
TEST(PackPcm, EveryWidthPacksAndCountsAlikeInEveryPosition)
{
    const float in[] = {0.0f, 1.0f, -1.0f, 1.5f, -2.0f, NAN, 0.5f, -0.25f, 1e-7f};
    const std::size_t count = std::size(in);
    for (const auto& [bits, scale] : {std::pair{32, 2147483647.0}, {24, 8388607.0}, {16, 32767.0}, {8, 127.0}}) {
        SCOPED_TRACE(bits);
        const std::size_t width = static_cast<std::size_t>(bits / 8), stride = width + 1;
        std::vector<unsigned char> out(count * stride, 0xEE);
        EXPECT_EQ(vxdsd::PackPcm(in, count, bits, out.data(), stride), 2u);
        for (std::size_t i = 0; i < count; ++i) {
            const double clipped = std::isnan(in[i]) ? -1.0 : std::fmax(-1.0, std::fmin(1.0, in[i]));
            const auto expected = static_cast<std::uint32_t>(static_cast<std::int64_t>(clipped * scale));
            for (std::size_t b = 0; b < width; ++b)
                EXPECT_EQ(out[i * stride + b], static_cast<unsigned char>(expected >> (8 * b))) << i << " " << b;
            EXPECT_EQ(out[i * stride + width], 0xEE) << "the gap after sample " << i;
        }
    }
}

} // namespace
