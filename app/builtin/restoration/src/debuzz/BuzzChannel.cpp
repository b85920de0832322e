#include "restoration/debuzz/BuzzChannel.h"

#include <algorithm>
#include <cmath>

void CBuzzChannel::Prepare(double fs, int N, int combInSize, int combOutSize, int historyBlocks)
{
    const bool blockChanged = N != N_;
    const bool rateChanged = fs != fs_;
    lookAhead_ = (historyBlocks / 2) * N;
    if (blockChanged) {
        N_ = N;
        frame_.Prepare(N);
        powerScale_ = 1.0 / (4.0 * N * static_cast<double>(N));
        const size_t n = static_cast<size_t>(N);
        block_.assign(n, 0.0);
        delayed_.assign(n, 0.0);
        dryBlock_.assign(n, 0.0);
        gains_.assign(n + 1, 0.0);
        loud_.assign(n, 0.0);
        quiet_.assign(n, 0.0);
        comb_.assign(n + 1, 0.0);
        output_.assign(n, 0.0);
        input_.Allocate(N + lookAhead_);
    }
    if (blockChanged || rateChanged) {
        fs_ = fs;
        rampLen_ = std::min(static_cast<int>(std::lround(20 * 0.001 * fs)), N);
        dry_.Allocate(lookAhead_ + 2 * N + 1);
    }
    combIn_.Allocate(combInSize + 4);
    combOut_.Allocate(combOutSize + 4);
    humPeak = 0.0;
    SetHighLimit(highLimitKHz_);
    SetSensitivity(sensitivity_);
}

void CBuzzChannel::Reset()
{
    input_.Clear();
    combIn_.Clear();
    combOut_.Clear();
    frame_.Reset();
    lastX_ = lastZ_ = 0.0;
    for (auto* v : {&block_, &delayed_, &gains_, &loud_, &quiet_, &comb_, &output_})
        std::fill(v->begin(), v->end(), 0.0);
}

void CBuzzChannel::SetSensitivity(double percent)
{
    sensitivity_ = percent;
    const double s = percent / 100.0;
    quietThreshold_ = std::pow(10.0, (144.0 * s - 144.0) / 10.0);
}

void CBuzzChannel::SetAttenuation(double dB)
{
    attenuationGain_ = std::pow(10.0, dB / 20.0);
}

void CBuzzChannel::SetHighLimit(double kHz)
{
    highLimitKHz_ = kHz;
    bandHighHz_ = std::min(kHz * 1000.0, fs_ / 2.0);
}

void CBuzzChannel::SetFeedback(double proportion)
{
    feedback_ = feedbackLow_ * std::pow(feedbackHigh_ / feedbackLow_, proportion);
}

void CBuzzChannel::SetEffectIn(bool on)
{
    effectIn_ = on;
}

void CBuzzChannel::Process(const float* in)
{
    const int N = N_;
    const int delay = lookAhead_ + N + 1;
    for (int i = 0; i < N; ++i)
        dry_.Write(in[i]);
    for (int i = 0; i < N; ++i)
        dryBlock_[static_cast<size_t>(i)] = dry_.Back(N + delay - i);
    if (bypass) {
        std::copy(dryBlock_.begin(), dryBlock_.end(), output_.begin());
        return;
    }
    for (int i = 0; i < N; ++i)
        input_.Write(in[i]);
    for (int i = 0; i < N; ++i)
        delayed_[static_cast<size_t>(i)] = input_.Back(N + lookAhead_ - i);

    frame_.Analyse(delayed_.data());
    const double* power = frame_.Power();
    const double binHz = fs_ / 2.0 / (N + 1);
    const int kLow = std::max(0, static_cast<int>(bandLowHz_ / binHz) - 1);
    const int kHigh = std::min(static_cast<int>(bandHighHz_ / binHz), N);
    for (int k = 0; k <= N; ++k) {
        double g = 1.0;
        if (k >= kLow && k <= kHigh) {
            const double q = std::min(1.0, quietThreshold_ / (power[k] * powerScale_ + 1e-15));
            g = 1.0 - q * q;
        }
        gains_[static_cast<size_t>(k)] = g;
    }
    frame_.Resynthesise(gains_.data(), loud_.data(), quiet_.data());

    const int subLen = N / 32;
    double D = period;
    while (D < subLen + 1)
        D *= 2.0;
    period = D;
    const int whole = static_cast<int>(std::lround(D));
    const double frac = D - whole;
    // Linear interpolation at the fractional delay over whole - 1 .. whole + 1.
    const double wMore = frac >= 0 ? frac : 0.0;
    const double wMid = 1.0 - std::fabs(frac);
    const double wLess = frac >= 0 ? 0.0 : -frac;
    const double O = feedback_;
    const double S = (1.0 - O) / 2.0;
    for (int n = 0; n < N; ++n) {
        const double x = quiet_[static_cast<size_t>(n)];
        // combIn_ holds X up to n - 1, combOut_ y up to n - 1: back d is n - d.
        const double xd = wMore * combIn_.Back(whole + 1) + wMid * combIn_.Back(whole) + wLess * combIn_.Back(whole - 1);
        const double yd = wMore * combOut_.Back(whole + 1) + wMid * combOut_.Back(whole) + wLess * combOut_.Back(whole - 1);
        const double y = S * (x + xd) + O * yd;
        combIn_.Write(x);
        combOut_.Write(y);
        comb_[static_cast<size_t>(n)] = y;
    }

    // The output runs one sample behind the split, so the previous block's
    // last quiet, loud and comb samples start it.
    const double removeGain = 1.0 - attenuationGain_;
    const double target = effectIn_ ? 1.0 : 0.0;
    const double start = effectInNow_;
    double sumX = 0.0, sumY = 0.0;
    double prevY = comb_[static_cast<size_t>(N)];
    for (int j = 0; j < N; ++j) {
        const double x = j == 0 ? lastX_ : quiet_[static_cast<size_t>(j - 1)];
        const double z = j == 0 ? lastZ_ : loud_[static_cast<size_t>(j - 1)];
        const double y = j == 0 ? prevY : comb_[static_cast<size_t>(j - 1)];
        const double removed = removeGain * y;
        const double cleaned = x - removed + z;
        double E = target;
        if (start != target && j < rampLen_)
            E = start + (target - start) * j / rampLen_;
        output_[static_cast<size_t>(j)] = E * cleaned + (1.0 - E) * dryBlock_[static_cast<size_t>(j)];
        if (j >= 1) {
            sumX += std::fabs(x);
            sumY += std::fabs(removed);
        }
    }
    effectInNow_ = target;
    lastX_ = quiet_[static_cast<size_t>(N - 1)];
    lastZ_ = loud_[static_cast<size_t>(N - 1)];
    comb_[static_cast<size_t>(N)] = comb_[static_cast<size_t>(N - 1)];

    double A = sumX / N;
    const double B = sumY / N;
    if (A < 1e-6)
        A = 1.0;
    const double r = std::max(std::fabs(A - B) / std::max(A, B), 1e-5);
    const double f = std::clamp(-100.0 - 20.0 * std::log10(r), -100.0, 0.0);
    const double h = std::pow(10.0, -5.0 * (f / 100.0) * (f / 100.0));
    humPeak = std::max(humPeak, h);
}
