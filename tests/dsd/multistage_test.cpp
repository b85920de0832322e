#include "DsdSignals.h"
#include "Multistage.h"
#include "Remez.h"
#include "SineFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace {

using vxdsd::StageChain;

std::vector<std::pair<int, int>> Stages(const StageChain& c)
{
    std::vector<std::pair<int, int>> s;
    for (std::size_t i = 0; i < c.up.size(); ++i)
        s.emplace_back(c.up[i], c.down[i]);
    return s;
}

TEST(Multistage, ChainsFromFactorsAndTable)
{
    StageChain c;
    ASSERT_FALSE(vxdsd::StageChainFromTable(32000, 2822400, c));
    ASSERT_TRUE(vxdsd::StageChainFromFactors(32000, 2822400, 1e-6, c));
    vxdsd::StageChainSort(c);
    EXPECT_EQ(Stages(c), (std::vector<std::pair<int, int>>{{3, 1}, {7, 1}, {7, 1}, {3, 5}}));
    ASSERT_TRUE(vxdsd::StageChainFromTable(80, 294, c)); // reduces to 40/147
    vxdsd::StageChainSort(c);
    EXPECT_EQ(Stages(c), (std::vector<std::pair<int, int>>{{7, 5}, {3, 2}, {7, 2}, {1, 2}}));
}

TEST(Multistage, StageBandEdges)
{
    const auto c = vxdsd::MultistageCreate(32000, 2822400, 0.95, 0.1, 140, 1e-6);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->stages.size(), 4u);
    // The first stage (3/1 from 32000 Hz): its design is checked through its response.
    const vxdsd::StageFilter& s = c->stages[0];
    EXPECT_EQ(s.l, 3);
    EXPECT_EQ(s.skip, (s.taps - 1) / 2);
    const double fpass = 16000 * 0.95 / 96000, fstop = (32000 - 16000) / 96000.0;
    EXPECT_NEAR(fpass, 0.1583, 1e-4);
    EXPECT_NEAR(fstop, 0.1667, 1e-4);
    // Rebuild the prototype from the phases and look at its response.
    std::vector<double> taps(static_cast<std::size_t>(s.taps));
    for (int i = 0; i < s.taps; ++i)
        taps[static_cast<std::size_t>(i)] =
            s.coefficients[static_cast<std::size_t>((i % s.l) * s.perPhase + s.perPhase - 1 - i / s.l)] / s.l;
    auto response = [&](double f) {
        std::complex<double> sum;
        for (std::size_t n = 0; n < taps.size(); ++n)
            sum += taps[n] * std::polar(1.0, -2 * M_PI * f * static_cast<double>(n));
        return 20 * std::log10(std::abs(sum));
    };
    for (double f = 0; f <= fpass; f += fpass / 20)
        EXPECT_NEAR(response(f), 0.0, 0.1 / 4 + 0.01) << f;
    for (double f = fstop; f <= 0.5; f += (0.5 - fstop) / 50)
        EXPECT_LT(response(f), -135.0) << f;
}

TEST(Multistage, TooLongAFilterFails)
{
    testing::internal::CaptureStdout();
    EXPECT_TRUE(vxdsd::RemezLowpass(0.2, 0.2001, 0.1, 140, 1, 1).empty());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("ERROR: cannot build remez filter, it's too long !"),
              std::string::npos);
}

TEST(Multistage, SineKeepsItsLevelAndLength)
{
    for (auto [in, out] : {std::pair{32000, 96000}, {48000, 44100}}) {
        SCOPED_TRACE(std::to_string(in) + " to " + std::to_string(out));
        const auto c = vxdsd::MultistageCreate(in, out, 0.95, 0.1, 140, 1e-6);
        ASSERT_TRUE(c);
        auto state = vxdsd::MultistageStateCreate(*c);
        const std::size_t n = static_cast<std::size_t>(in) / 4;
        const auto x = Sine(n, 1000, in, 0.5);
        std::vector<double> y;
        std::vector<double> buffer(vxdsd::MultistageMaxOutput(*c, 1000));
        for (std::size_t at = 0; at < n; at += 1000) {
            const std::size_t k = std::min<std::size_t>(1000, n - at);
            std::size_t got = vxdsd::MultistageProcess(*c, *state, x.data() + at, k, buffer.data(), buffer.size());
            y.insert(y.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
            while (got == buffer.size()) {
                got = vxdsd::MultistageProcess(*c, *state, nullptr, 0, buffer.data(), buffer.size());
                y.insert(y.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
            }
        }
        while (const std::size_t got = vxdsd::MultistageFlush(*c, *state, buffer.data(), buffer.size()))
            y.insert(y.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
        const double expected = static_cast<double>(n) * out / in;
        EXPECT_NEAR(static_cast<double>(y.size()), expected, expected * 0.002 + 8);
        const auto fit = FitSines(y, {1000.0 / out}, y.size() / 10, y.size() * 9 / 10);
        // Within the pass band ripple of 0.1 dB that the stages share.
        EXPECT_NEAR(20 * std::log10(fit.amplitudes[0] / 0.5), 0.0, 0.1);
        EXPECT_LT(20 * std::log10(fit.residualRms * std::sqrt(2.0) / fit.amplitudes[0]), -100);
        // No delay: the sine keeps its phase.
        const std::size_t probe = y.size() / 2;
        EXPECT_NEAR(y[probe], 0.5 * std::sin(2 * M_PI * 1000.0 * static_cast<double>(probe) / out), 2e-3);
    }
}

} // namespace
