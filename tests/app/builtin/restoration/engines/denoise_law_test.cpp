// The de-noiser's channel against a plain evaluation of its rule on fixed
// frames: power spectra by a direct DFT, the minimum statistics, the rank
// filter with mirrored ends, the blend, the smoothing across frequency, the
// frequency weights, the smoothed power, the gain curve with its floor, the
// kernel and the filtered output, compared bin for bin and sample for sample.
#include "restoration_dsp/DenoiseChannel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <numbers>
#include <vector>

namespace {

constexpr double kRate = 44100.0;
constexpr int kN = 1024;
constexpr int kF = 2 * kN;
constexpr int kB = kN + 1;

struct Settings {
    double sensitivityDb;
    double attenuationDb;
    double hfLimitHz;
};

// The rule written out from its description, one frame at a time.
class Law {
public:
    explicit Law(const Settings& s) : s_(s)
    {
        for (int k = 0; k < kF; ++k) {
            cos_[k] = std::cos(2.0 * std::numbers::pi * k / kF);
            sin_[k] = std::sin(2.0 * std::numbers::pi * k / kF);
            window_[k] = (1.0 - cos_[k]) / 2.0;
        }
        double sum = 0.0;
        for (double w : window_)
            sum += w * w;
        scale_ = 1.0 / (kF * sum);
        const double half = kRate / 2.0;
        const int c = static_cast<int>(10000.0 / half * kB + 0.5);
        const int e = static_cast<int>(2000.0 / half * kB + 0.5);
        for (int i = 0; i < kB; ++i) {
            weights_[i] = i < c ? std::sqrt((i + 1.0) / c) : 1.0;
            if (i >= e)
                weights_[i] *= static_cast<double>(kB - i) / (kB - e);
        }
        previousPower_.assign(kB, 0.0);
        smoothedPower_.assign(kB, 0.0);
        previousY_.assign(kF, 0.0);
        for (int i = 0; i < 9; ++i) {
            averages_.push_back(std::vector<double>(kB, 0.0));
            means_.push_back(std::vector<double>(kB, 0.0));
        }
        for (int i = 0; i < 10; ++i)
            inputs_.push_back(std::vector<double>(kN, 0.0));
    }

    void Frame(const std::vector<double>& x)
    {
        history_.insert(history_.end(), x.begin(), x.end());
        inputs_.push_front(x);
        inputs_.pop_back();
        std::copy(buffer_.begin() + kN, buffer_.end(), buffer_.begin());
        std::copy(x.begin(), x.end(), buffer_.begin() + kN);

        std::vector<double> power(kB);
        for (int j = 0; j < kB; ++j) {
            double re = 0.0, im = 0.0;
            for (int k = 0; k < kF; ++k) {
                const int at = static_cast<int>((static_cast<std::int64_t>(j) * k) % kF);
                re += buffer_[k] * window_[k] * cos_[at];
                im -= buffer_[k] * window_[k] * sin_[at];
            }
            power[j] = (re * re + im * im) * scale_;
        }
        std::vector<double> average(kB);
        for (int j = 0; j < kB; ++j)
            average[j] = (power[j] + previousPower_[j]) / 2.0;
        previousPower_ = power;
        averages_.push_front(average);
        averages_.pop_back();
        std::vector<double> mean(kB, 0.0);
        for (const auto& a : averages_)
            for (int j = 0; j < kB; ++j)
                mean[j] += a[j] / 9.0;
        means_.push_front(mean);
        means_.pop_back();
        std::vector<double> minimum(kB, INFINITY);
        for (const auto& m : means_)
            for (int j = 0; j < kB; ++j)
                minimum[j] = std::min(minimum[j], m[j]);

        // Rank minimum over 5 bins (width int(9 x 0.5 + 0.5)), mirrored about the end bins.
        const double eps = 0.1 / (double(kF) * kF);
        std::vector<double> local = RankMinimum(minimum), blended(kB);
        for (int j = 0; j < kB; ++j) {
            const double r = 1.0 - (local[j] + eps) / (minimum[j] + 1e-15 + eps);
            blended[j] = (1.0 - 0.75 * std::max(r, 0.0)) * local[j];
        }
        raw_ = RankMinimum(blended);
        const double a = 0.25 * 0.5 + 0.73, b = 1.0 - a;
        std::vector<double> y(kB);
        smoothed_.assign(kB, 0.0);
        y[0] = raw_[0];
        for (int j = 1; j < kB; ++j)
            y[j] = b * raw_[j] + a * y[j - 1];
        smoothed_[kB - 1] = a * raw_[kB - 1] + b * y[kB - 1];
        for (int j = kB - 2; j >= 0; --j)
            smoothed_[j] = a * smoothed_[j + 1] + b * y[j];
        weighted_.assign(kB, 0.0);
        for (int j = 0; j < kB; ++j)
            weighted_[j] = weights_[j] * smoothed_[j];

        Synthesise();
    }

    std::vector<double> raw_, smoothed_, weighted_, gains_, smoothedPower_, removed_;

private:
    static std::vector<double> RankMinimum(const std::vector<double>& in)
    {
        std::vector<double> out(kB);
        for (int j = 0; j < kB; ++j) {
            double m = in[j];
            for (int k = -2; k <= 2; ++k) {
                int i = j + k;
                if (i < 0)
                    i = -i;
                if (i > kB - 1)
                    i = 2 * (kB - 1) - i;
                m = std::min(m, in[i]);
            }
            out[j] = m;
        }
        return out;
    }

    void Synthesise()
    {
        const double sensitivity = 6.0 * std::pow(10.0, s_.sensitivityDb / 10.0);
        const double floor = std::pow(10.0, s_.attenuationDb / 20.0);
        const double K = 2.0 * std::pow(10.0, 6.0 / 10.0);
        const double p = std::pow(0.15, std::pow((6.0 - 3.0) / 9.0, 2.0));
        const double limit = s_.hfLimitHz >= 21999.0 ? kRate / 2.0 : std::min(s_.hfLimitHz, kRate / 2.0);
        const int hf = static_cast<int>(0.5 + limit / (kRate / 2.0) * kB);
        const std::vector<double>& v = averages_.back();
        gains_.assign(kB, 0.0);
        for (int j = 0; j < kB; ++j) {
            if (j >= hf) {
                gains_[j] = 0.12589254117941673;
                continue;
            }
            const double G = std::max(weighted_[j], 0.0) * sensitivity + 1e-45;
            double& S = smoothedPower_[j];
            if (v[j] > S * K)
                S = v[j];
            else if (v[j] <= S / K)
                S = 0.5 * S / K + 0.5 * v[j];
            else
                S = 0.7 * S + 0.3 * v[j];
            const double q = S / G;
            const double g = q <= 1.0 + 1.0 / K ? std::pow(q * p / (1.0 + p), p) / (1.0 + p) : 1.0 - 1.0 / (q + 1e-45);
            gains_[j] = std::max(std::min(1.0, floor), std::min(1.0, g));
        }
        // Zero-phase impulse response of the gains, N + 1 taps centred, Blackman-windowed.
        std::vector<double> kernel(kN + 1);
        for (int n = 0; n <= kN / 2; ++n) {
            double h = gains_[0] + gains_[kN] * ((n % 2) ? -1.0 : 1.0);
            for (int j = 1; j < kN; ++j)
                h += 2.0 * gains_[j] * cos_[(j * n) % kF];
            h /= kF;
            kernel[kN / 2 + n] = h;
            kernel[kN / 2 - n] = h;
        }
        for (int i = 0; i <= kN; ++i) {
            const int at = i == kN ? 0 : i;
            const double phase = 2.0 * std::numbers::pi * at / kN;
            kernel[i] *= 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase);
        }
        const std::vector<double>& oldest = inputs_.back();
        std::vector<double> y(kF, 0.0);
        for (int i = 0; i < kN; ++i)
            for (int t = 0; t <= kN; ++t)
                y[i + t] += oldest[i] * kernel[t];
        // Input minus the clean estimate, 10.5 N samples behind the newest sample.
        removed_.assign(kN, 0.0);
        const long long first = static_cast<long long>(history_.size()) - (10 * kN + kN / 2);
        for (int j = 0; j < kN; ++j) {
            const long long at = first + j;
            const double reference = at >= 0 ? history_[static_cast<size_t>(at)] : 0.0;
            removed_[j] = reference - (previousY_[kN + j] + y[j]);
        }
        previousY_ = y;
    }

    Settings s_;
    double cos_[kF], sin_[kF], window_[kF], weights_[kB];
    double scale_ = 0.0;
    std::vector<double> buffer_ = std::vector<double>(kF, 0.0);
    std::vector<double> previousPower_, previousY_, history_;
    std::deque<std::vector<double>> averages_, means_, inputs_;
};

// A tone with a second one entering at frame 12, over seeded noise: the
// smoothed power rises, holds and decays through all three of its branches.
std::vector<double> TestFrame(int index, std::uint32_t& seed)
{
    std::vector<double> x(kN);
    for (int i = 0; i < kN; ++i) {
        const double t = (static_cast<double>(index) * kN + i) / kRate;
        seed = seed * 1664525u + 1013904223u;
        const double noise = (static_cast<double>(seed >> 8) / 16777216.0 - 0.5) * 0.1;
        double v = 0.2 * std::sin(2.0 * std::numbers::pi * 1000.0 * t) + noise;
        if (index >= 12 && index < 20)
            v += 0.05 * std::sin(2.0 * std::numbers::pi * 15000.0 * t);
        x[static_cast<size_t>(i)] = v;
    }
    return x;
}

double Relative(double engine, double law)
{
    return std::fabs(engine - law) / std::max(std::fabs(law), 1e-30);
}

class DenoiseLaw : public ::testing::TestWithParam<Settings> {};

TEST_P(DenoiseLaw, EveryStageOfTheChannelIsTheRule)
{
    const Settings s = GetParam();
    DenoiseChannel channel;
    ASSERT_TRUE(channel.Prepare(kRate, kN));
    NoiseProfile& profile = channel.Profile();
    profile.SetSmoothing(50.0);
    channel.SetGainCurve(6.0);
    profile.SetWeightExponents(0.5, 1.0);
    profile.SetValid(true);
    profile.SetTrack(true);
    profile.SetSensitivityDb(s.sensitivityDb);
    channel.SetAttenuationDb(s.attenuationDb);
    channel.SetHFLimit(s.hfLimitHz);
    ASSERT_EQ(profile.RankWidth(), 5);

    Law law(s);
    std::uint32_t seed = 12345u;
    for (int f = 0; f < 24; ++f) {
        const std::vector<double> x = TestFrame(f, seed);
        channel.TakeFrame(x.data());
        channel.Synthesise(profile.Weighted());
        law.Frame(x);
        int worst = -1;
        double worstError = 0.0;
        for (int j = 0; j < kB; ++j) {
            const double errors[] = {Relative(profile.Raw()[j], law.raw_[j]),
                                     Relative(profile.Smoothed()[j], law.smoothed_[j]),
                                     Relative(profile.Weighted()[j], law.weighted_[j]),
                                     Relative(channel.SmoothedPower()[j], law.smoothedPower_[j]),
                                     std::fabs(channel.Gains()[2 * j] - law.gains_[j])};
            for (double e : errors)
                if (e > worstError) {
                    worstError = e;
                    worst = j;
                }
        }
        ASSERT_LT(worstError, 1e-8) << "frame " << f << " bin " << worst << ": gain " << channel.Gains()[2 * worst]
                                    << " where the rule gives " << law.gains_[static_cast<size_t>(worst)];
        double removedError = 0.0;
        for (int j = 0; j < kN; ++j)
            removedError = std::max(removedError, std::fabs(channel.Removed()[j] - law.removed_[static_cast<size_t>(j)]));
        ASSERT_LT(removedError, 1e-10) << "frame " << f;
    }
    // The rule took something off and held some bins at their floor.
    int atFloor = 0;
    for (int j = 0; j < kB; ++j)
        atFloor += std::fabs(law.gains_[static_cast<size_t>(j)] - std::pow(10.0, s.attenuationDb / 20.0)) < 1e-12;
    EXPECT_GT(atFloor, 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, DenoiseLaw,
                         ::testing::Values(Settings{0.0, -18.0, 22050.0}, Settings{6.0, -6.0, 16000.0},
                                           Settings{-6.0, -12.0, 5000.0}));

} // namespace
