// The engine base: rate multiple, the per-sample call order with the
// alternating denormal offset, bypass and replace paths of the block
// operations, smoothing and the dithered quantiser.
#include "eqreverb_dsp/NativeBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Doubles every sample and records the offset each call saw.
class Probe : public CTorvelNativeBase {
public:
    void ProcessMonoSample(double in, double* out) override
    {
        offsets.push_back(denormalOffset);
        *out = 2.0 * in;
    }
    void ProcessStereoSample(double inL, double inR, double* outL, double* outR) override
    {
        offsets.push_back(denormalOffset);
        *outL = 2.0 * inL;
        *outR = 3.0 * inR;
    }
    void AfterStereoSample() override { hookOffsets.push_back(denormalOffset); }
    std::vector<double> offsets, hookOffsets;
};

} // namespace

TEST(NativeBase, RateMultiples)
{
    const double cases[][2] = {{22050, 1}, {44100, 1}, {48000, 1}, {88200, 2}, {96000, 2},
                               {144000, 3}, {176400, 4}, {192000, 4}, {0, 1}, {-5, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(RateMultiple(c[0]), static_cast<int>(c[1])) << c[0];
}

TEST(NativeBase, SmoothingKeepsItsTimeAcrossRates)
{
    Probe p;
    EXPECT_DOUBLE_EQ(p.SmoothingCoefficient(), 1.0 / 256.0);
    p.SetSampleRate(96000.0f);
    EXPECT_DOUBLE_EQ(p.SmoothingCoefficient(), 1.0 / 512.0);
    p.SetSampleRate(44100.0f);
    EXPECT_DOUBLE_EQ(p.SmoothingCoefficient(), 1.0 / 256.0);
}

TEST(NativeBase, OffsetChangesSignAfterEverySampleBeforeTheHook)
{
    Probe p;
    float l[4] = {1, 2, 3, 4}, r[4] = {1, 1, 1, 1};
    p.ProcessBlockStereoFloat(l, r, l, r, 4, true, false);
    ASSERT_EQ(p.offsets.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(p.offsets[i], i % 2 ? -7e-15 : 7e-15);
        EXPECT_EQ(p.hookOffsets[i], -p.offsets[i]);
    }
    EXPECT_EQ(l[3], 8.0f);
    EXPECT_EQ(r[3], 3.0f);
}

TEST(NativeBase, ReplaceAndBypassPaths)
{
    Probe p;
    // n = 0 writes nothing.
    float untouched = 5.0f;
    p.ProcessBlockMonoFloat(&untouched, &untouched, 0, true, false);
    EXPECT_EQ(untouched, 5.0f);

    const float in[2] = {0.25f, -0.5f};
    float out[2] = {1.0f, 1.0f};
    p.ProcessBlockMonoFloat(in, out, 2, false, false); // adds
    EXPECT_EQ(out[0], 1.5f);
    EXPECT_EQ(out[1], 0.0f);
    p.ProcessBlockMonoFloat(in, out, 2, false, true); // bypass adds too
    EXPECT_EQ(out[0], 1.75f);
    p.ProcessBlockMonoFloat(in, out, 2, true, true);
    EXPECT_EQ(out[0], 0.25f);

    // The double block in bypass always replaces, rounded to float precision.
    const double din[2] = {0.1, 1.0 / 3.0};
    double dout[2] = {7.0, 7.0};
    p.ProcessBlockMono(din, dout, 2, false, true);
    EXPECT_EQ(dout[0], static_cast<double>(0.1f));
    EXPECT_EQ(dout[1], static_cast<double>(1.0f / 3.0f));
    double sl[1] = {7.0}, sr[1] = {7.0};
    p.ProcessBlockStereo(din, din, sl, sr, 1, false, true);
    EXPECT_EQ(sl[0], static_cast<double>(0.1f));
    p.ProcessBlockStereo(din, din, sl, sr, 1, false, false);
    EXPECT_DOUBLE_EQ(sl[0], static_cast<double>(0.1f) + 0.2);
}

TEST(NativeBase, QuantiserReducesToTheWordWithTriangularDither)
{
    for (int bits : {0, 16}) {
        Probe p;
        p.SetDitherWordLength(bits);
        const double step = bits ? std::ldexp(1.0, -15) : std::ldexp(1.0, -23);
        double errorSum = 0.0;
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            double l = 0.3 * std::sin(i * 0.01), r = 3.9 - i * 1e-9;
            const double l0 = l, r0 = r;
            p.QuantiseStereo(&l, &r);
            EXPECT_EQ(std::fmod(l / step, 1.0), 0.0);
            EXPECT_EQ(std::fmod(r / step, 1.0), 0.0);
            ASSERT_LE(std::fabs(l - l0), 1.5 * step + std::fabs(l0) * std::ldexp(1.0, -29)) << bits;
            // The fixed-point scale is 2^29 - 1, a relative error of 2^-29.
            ASSERT_LE(std::fabs(r - r0), 1.5 * step + std::fabs(r0) * std::ldexp(1.0, -29)) << bits;
            errorSum += l - l0;
        }
        // Rounded, not truncated: no bias.
        EXPECT_LT(std::fabs(errorSum / n), 0.05 * step) << bits;
    }
}

TEST(NativeBase, QuantisingInRunsContinuesTheSingleSteps)
{
    for (int bits : {0, 16}) {
        for (bool off : {false, true}) {
            Probe single;
            single.SetDitherWordLength(bits);
            single.ditherOff = off;
            // A copy starts from the same generator states.
            Probe runs = single;
            int k = 0;
            for (int count : {0, 1, 3, 4, 5, 8, 13, 64, 2}) {
                std::vector<double> l(count), r(count);
                for (int i = 0; i < count; ++i, ++k) {
                    l[i] = 0.4 * std::sin(k * 0.37);
                    // Past the clamps too, and a sum that wraps.
                    r[i] = k % 7 == 0 ? 4.5 - k % 3 * 4.5 : k % 11 == 0 ? std::nextafter(4.0, 0.0) : -0.3;
                }
                std::vector<double> sl = l, sr = r;
                runs.QuantiseStereoRun(l.data(), r.data(), count);
                for (int i = 0; i < count; ++i) {
                    single.QuantiseStereo(&sl[i], &sr[i]);
                    ASSERT_EQ(l[i], sl[i]) << bits << " bits, run of " << count << " at " << i;
                    ASSERT_EQ(r[i], sr[i]) << bits << " bits, run of " << count << " at " << i;
                }
            }
            // Where the runs stopped, single steps go on alike.
            single.ditherOff = runs.ditherOff = false;
            for (int i = 0; i < 50; ++i) {
                double a = 0.2 + i * 1e-3, b = a;
                single.QuantiseMono(&a);
                runs.QuantiseMono(&b);
                ASSERT_EQ(a, b) << bits << " bits, step " << i;
            }
        }
    }
}

TEST(NativeBase, QuantiserEdges)
{
    Probe p;
    double big = 4.0, low = -7.0;
    p.QuantiseStereo(&big, &low);
    // Full-scale clamp of the fixed-point value lands next to +-1.
    EXPECT_NEAR(big, 536870911.0 / 536870912.0, 2.0 * std::ldexp(1.0, -23));
    EXPECT_NEAR(low, -1.0, 2.0 * std::ldexp(1.0, -23));
    double mono = 0.123456789;
    p.QuantiseMono(&mono);
    EXPECT_NEAR(mono, 0.123456789, 1.5 * std::ldexp(1.0, -23));

    p.ditherOff = true;
    double l = 0.123456789, r = -3.3;
    p.QuantiseStereo(&l, &r);
    p.QuantiseMono(&l);
    EXPECT_EQ(l, 0.123456789);
    EXPECT_EQ(r, -3.3);
}
