#include "DecimationPlan.h"
#include "InterpolationPlan.h"
#include "Kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

using vxdsd::KernelForm;
using vxdsd::PhaseEntry;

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

} // namespace
