#include "restoration_dsp/NoiseProfile.h"

#include <algorithm>
#include <cmath>

bool NoiseProfile::Prepare(int n, double sampleRate)
{
    const int bins = n + 1;
    if (n < 1 || bins > kMaxBins)
        return false;
    sampleRate_ = sampleRate;
    n_ = n;
    bins_ = bins;
    const auto b = static_cast<size_t>(bins);
    if (!lastInput_.Allocate(b) || !localMinimum_.Allocate(b) || !blended_.Allocate(b) || !raw_.Allocate(b) ||
        !smoothed_.Allocate(b) || !weights_.Allocate(b) || !weighted_.Allocate(b) || !linked_.Allocate(b)) {
        bins_ = 0;
        return false;
    }
    widest_ = static_cast<int>(sampleRate * 9.0 / 44100.0) | 1;
    narrowest_ = 1;
    const double twoN = 2.0 * n;
    epsilon_ = 0.1 / (twoN * twoN);
    BuildWeights();
    SetSmoothing(100.0 * smoothing_);
    return true;
}

void NoiseProfile::ClearProfiles()
{
    raw_.Zero();
    smoothed_.Zero();
    weighted_.Zero();
    linked_.Zero();
}

void NoiseProfile::SetSensitivityDb(double db) { sensitivity_ = 6.0 * std::pow(10.0, db / 10.0); }

void NoiseProfile::RankMinimum(const double* in, double* out) const
{
    // Mirrored about the end bins (the end bin itself is not repeated).
    const int half = width_ / 2;
    const int last = bins_ - 1;
    for (int j = 0; j < bins_; ++j) {
        double m = in[j];
        for (int k = 1; k <= half; ++k) {
            int lo = j - k;
            int hi = j + k;
            if (lo < 0)
                lo = std::min(-lo, last);
            if (hi > last)
                hi = std::max(2 * last - hi, 0);
            m = std::min(m, std::min(in[lo], in[hi]));
        }
        out[j] = m;
    }
}

void NoiseProfile::RawFromLastInput()
{
    const double* input = lastInput_.data();
    double* m = localMinimum_.data();
    RankMinimum(input, m);
    for (int j = 0; j < bins_; ++j) {
        const double r = 1.0 - (m[j] + epsilon_) / (input[j] + 1e-15 + epsilon_);
        blended_[j] = (1.0 - (1.0 - kBlend) * std::max(r, 0.0)) * m[j];
    }
    RankMinimum(blended_.data(), raw_.data());
}

void NoiseProfile::Update(const double* minimum)
{
    std::copy(minimum, minimum + bins_, lastInput_.data());
    RawFromLastInput();
}

void NoiseProfile::SmoothAcrossFrequency()
{
    const double a = 0.25 * smoothing_ + 0.73;
    const double b = 1.0 - a;
    const double* raw = raw_.data();
    double* y = blended_.data();
    double* z = smoothed_.data();
    y[0] = raw[0];
    for (int j = 1; j < bins_; ++j)
        y[j] = b * raw[j] + a * y[j - 1];
    z[bins_ - 1] = a * raw[bins_ - 1] + b * y[bins_ - 1];
    for (int j = bins_ - 2; j >= 0; --j)
        z[j] = a * z[j + 1] + b * y[j];
}

void NoiseProfile::ApplyWeights()
{
    for (int j = 0; j < bins_; ++j)
        weighted_[j] = weights_[j] * smoothed_[j];
}

void NoiseProfile::BuildWeights()
{
    if (sampleRate_ <= 0.0 || bins_ == 0)
        return;
    const double half = sampleRate_ / 2.0;
    const int c = static_cast<int>(10000.0 / half * bins_ + 0.5);
    for (int i = 0; i < bins_; ++i)
        weights_[i] = i < c ? std::pow((i + 1.0) / c, lowRampExponent_) : 1.0;
    const int e = static_cast<int>(2000.0 / half * bins_ + 0.5);
    if (e <= bins_ - 1)
        for (int j = e; j < bins_; ++j)
            weights_[j] *= std::pow(static_cast<double>(bins_ - j) / (bins_ - e), highTaperExponent_);
}

void NoiseProfile::SetSmoothing(double percent)
{
    smoothing_ = percent / 100.0;
    width_ = static_cast<int>(widest_ * (1.0 - smoothing_) + narrowest_ * smoothing_);
    if (!track_ && bins_ > 0)
        RawFromLastInput();
}

void NoiseProfile::SetWeightExponents(double lowRamp, double highTaper)
{
    const bool changed = lowRamp != lowRampExponent_ || highTaper != highTaperExponent_;
    lowRampExponent_ = lowRamp;
    highTaperExponent_ = highTaper;
    if (changed)
        BuildWeights();
}
