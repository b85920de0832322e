#include "VxWaveCore/CpuCaps.h"
#include "VxWaveCore/FFTEngine.h"
#include "VxWaveCore/FFTEngineV2.h"
#include "VxWaveCore/FFTWrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace {

using Spectrum = std::vector<std::complex<double>>;

// The textbook sum, in double precision, with exponent sign `sign`.
Spectrum DirectDft(const std::vector<float>& re, const std::vector<float>& im, int sign)
{
    const std::size_t n = re.size();
    Spectrum out(n);
    for (std::size_t k = 0; k < n; ++k) {
        std::complex<double> sum;
        for (std::size_t j = 0; j < n; ++j) {
            const double angle = sign * 2.0 * M_PI * static_cast<double>((j * k) % n) / static_cast<double>(n);
            sum += std::complex<double>(re[j], im[j]) * std::polar(1.0, angle);
        }
        out[k] = sum;
    }
    return out;
}

struct Signal {
    std::vector<float> re, im;
};

Signal RandomSignal(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    Signal s{std::vector<float>(static_cast<std::size_t>(n)), std::vector<float>(static_cast<std::size_t>(n))};
    for (int i = 0; i < n; ++i) {
        s.re[static_cast<std::size_t>(i)] = dist(rng);
        s.im[static_cast<std::size_t>(i)] = dist(rng);
    }
    return s;
}

void ExpectMatches(const Spectrum& expected, const std::vector<float>& re, const std::vector<float>& im, double scale)
{
    const double tolerance = 2e-5 * std::sqrt(static_cast<double>(expected.size())) * 4;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(re[k], expected[k].real() * scale, tolerance) << "bin " << k;
        EXPECT_NEAR(im[k], expected[k].imag() * scale, tolerance) << "bin " << k;
    }
}

class FFTSizes : public ::testing::TestWithParam<int> {};

TEST_P(FFTSizes, RadixTwoEngineMatchesDirectDftInBothSigns)
{
    const int log2n = GetParam();
    const int n = 1 << log2n;
    for (int positive : {0, 1}) {
        CFFTEngine engine;
        ASSERT_EQ(engine.MakeSinCosTable(n, positive), 1);
        Signal s = RandomSignal(n, 7u + static_cast<unsigned>(log2n));
        const Spectrum expected = DirectDft(s.re, s.im, positive != 0 ? 1 : -1);
        engine.CalcFFT(s.re.data(), s.im.data(), log2n, 0);
        ExpectMatches(expected, s.re, s.im, 1.0);
    }
}

TEST_P(FFTSizes, CdftFormMatchesDirectDftInBothSigns)
{
    const int n = 1 << GetParam();
    for (int isgn : {-1, 1}) {
        Signal s = RandomSignal(n, 11u + static_cast<unsigned>(n));
        const Spectrum expected = DirectDft(s.re, s.im, isgn);
        std::vector<float> a(2 * static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            a[2 * static_cast<std::size_t>(i)] = s.re[static_cast<std::size_t>(i)];
            a[2 * static_cast<std::size_t>(i) + 1] = s.im[static_cast<std::size_t>(i)];
        }
        std::vector<int> ip(static_cast<std::size_t>(std::sqrt(n)) + 2, 0);
        std::vector<float> w(static_cast<std::size_t>(n / 2) + 1);
        CFFTEngine_V2().fft(2 * n, isgn, a.data(), ip.data(), w.data());
        for (int i = 0; i < n; ++i) {
            s.re[static_cast<std::size_t>(i)] = a[2 * static_cast<std::size_t>(i)];
            s.im[static_cast<std::size_t>(i)] = a[2 * static_cast<std::size_t>(i) + 1];
        }
        ExpectMatches(expected, s.re, s.im, 1.0);
    }
}

TEST_P(FFTSizes, WrapperIsForwardDftAndInverseRestoresInput)
{
    const int n = 1 << GetParam();
    CFFTWrapper wrapper;
    wrapper.Init(n);
    Signal s = RandomSignal(n, 3u);
    const Signal original = s;
    const Spectrum expected = DirectDft(s.re, s.im, -1);
    wrapper.OperateFFT(s.re.data(), s.im.data(), 1);
    ExpectMatches(expected, s.re, s.im, 1.0);
    wrapper.OperateFFT(s.re.data(), s.im.data(), 0);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(s.re[static_cast<std::size_t>(i)], original.re[static_cast<std::size_t>(i)], 1e-5);
        EXPECT_NEAR(s.im[static_cast<std::size_t>(i)], original.im[static_cast<std::size_t>(i)], 1e-5);
    }
}

INSTANTIATE_TEST_SUITE_P(PowersOfTwo, FFTSizes, ::testing::Values(1, 2, 3, 5, 8, 11));

TEST(FFTEngine, ImpulseIsFlatAndInverseScalesByLength)
{
    const int n = 16;
    for (int inverse : {0, 1}) {
        CFFTEngine engine;
        ASSERT_EQ(engine.MakeSinCosTable(n, 0), 1);
        std::vector<float> re(n, 0.0f), im(n, 0.0f);
        re[0] = 1.0f;
        engine.CalcFFT(re.data(), im.data(), 4, inverse);
        for (int k = 0; k < n; ++k) {
            EXPECT_FLOAT_EQ(re[static_cast<std::size_t>(k)], inverse ? 1.0f / n : 1.0f);
            EXPECT_FLOAT_EQ(im[static_cast<std::size_t>(k)], 0.0f);
        }
    }
}

TEST(FFTEngine, TransformWithoutMatchingTablesLeavesDataAlone)
{
    CFFTEngine engine;
    std::vector<float> re{1, 2, 3, 4}, im(4, 0.0f);
    engine.CalcFFT(re.data(), im.data(), 2, 0);
    EXPECT_EQ(re, (std::vector<float>{1, 2, 3, 4}));
    ASSERT_EQ(engine.MakeSinCosTable(8, 0), 1);
    engine.CalcFFT(re.data(), im.data(), 2, 0);
    EXPECT_EQ(re, (std::vector<float>{1, 2, 3, 4}));
}

TEST(FFTEngine, WindowsHaveTheirClosedForms)
{
    CFFTEngine engine;
    ASSERT_EQ(engine.MakeWindowTable(5), 1);
    const struct {
        int type;
        float values[5];
    } cases[] = {
        {0, {0.0f, 0.5f, 1.0f, 0.5f, 0.0f}},
        {1, {0.08f, 0.54f, 1.0f, 0.54f, 0.08f}},
        {2, {0.0f, 0.34f, 1.0f, 0.34f, 0.0f}},
        {7, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        engine.SetWindowType(c.type);
        std::vector<float> x(5, 1.0f);
        engine.OperateWindow(x.data(), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(x[static_cast<std::size_t>(i)], c.values[i], 1e-6) << "type " << c.type << " point " << i;
    }
}

TEST(FFTEngine, AmplitudeAndMeanRemoval)
{
    CFFTEngine engine;
    float re[] = {3.0f}, im[] = {4.0f};
    engine.CalcAmplitudeSpectrum(re, im, 1);
    EXPECT_FLOAT_EQ(re[0], 5.0f);
    EXPECT_FLOAT_EQ(im[0], 4.0f);
    float x[] = {1, 2, 3, 4};
    CFFTWrapper().CutDC(x, 4);
    EXPECT_FLOAT_EQ(x[0], -1.5f);
    EXPECT_FLOAT_EQ(x[1], -0.5f);
    EXPECT_FLOAT_EQ(x[2], 0.5f);
    EXPECT_FLOAT_EQ(x[3], 1.5f);
}

TEST(FFTWrapper, InitLeavesTheRectangularWindowCurrent)
{
    CFFTWrapper wrapper;
    wrapper.Init(8);
    std::vector<float> x(8, 2.0f);
    wrapper.OperateWindow(x.data(), 8);
    EXPECT_EQ(x, std::vector<float>(8, 2.0f));
    wrapper.SetWindowType(0);
    wrapper.OperateWindow(x.data(), 8);
    EXPECT_FLOAT_EQ(x[0], 0.0f);
}

TEST(CpuCaps, ThreeDNowIsNeverReportedAndSse2IsOnEveryX64)
{
    EXPECT_EQ(GetCPUCaps(12), 0);
    EXPECT_EQ(has3DNow(), 0);
    EXPECT_EQ(GetCPUCaps(99), 0);
#if defined(__x86_64__)
    EXPECT_NE(GetCPUCaps(14), 0);
    EXPECT_NE(GetCPUCaps(11), 0);
#endif
}

}  // namespace
