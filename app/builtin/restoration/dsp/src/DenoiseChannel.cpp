#include "restoration_dsp/DenoiseChannel.h"

#include "vecprim/VectorOps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

bool DenoiseChannel::Prepare(double sampleRate, int n)
{
    if (prepared_ && sampleRate == sampleRate_ && n == n_) {
        Reset();
        profile_.ClearProfiles();
        return true;
    }
    prepared_ = false;
    sampleRate_ = sampleRate;
    n_ = n;
    lineLength_ = 10 * n + n / 2;
    if (!profile_.Prepare(n, sampleRate))
        return false;
    int order = 1;
    while ((1 << order) < 2 * n)
        ++order;
    if (!fft_.Init(order))
        return false;
    fftSize_ = fft_.Size();
    bins_ = fftSize_ / 2 + 1;
    const auto f = static_cast<size_t>(fftSize_);
    const auto b = static_cast<size_t>(bins_);
    const auto frame = static_cast<size_t>(n);
    const bool allocated = analysis_.Allocate(f) && analysisWindow_.Allocate(f) &&
                           synthesisWindow_.Allocate(frame) && inputStore_.Allocate(frame * kInputFrames) &&
                           averageStore_.Allocate(b * kHistory) && meanStore_.Allocate(b * kHistory) &&
                           spectrum_.Allocate(f + 2) && power_.Allocate(b) && previousPower_.Allocate(b) &&
                           convolution_.Allocate(f + 2) && previousConvolution_.Allocate(f + 2) &&
                           minimum_.Allocate(b) && smoothedPower_.Allocate(b) && gains_.Allocate(f + 2) &&
                           kernel_.Allocate(f + 2) && kernelSpectrum_.Allocate(f + 2) &&
                           thresholdWeights_.Allocate(b) && floorShape_.Allocate(b) && removed_.Allocate(frame) &&
                           reference_.Allocate(frame) && ring_.Allocate(lineLength_);
    if (!allocated)
        return false;
    for (int i = 0; i < kInputFrames; ++i)
        inputs_[i] = inputStore_.data() + static_cast<size_t>(i) * frame;
    for (int i = 0; i < kHistory; ++i) {
        averages_[i] = averageStore_.data() + static_cast<size_t>(i) * b;
        means_[i] = meanStore_.data() + static_cast<size_t>(i) * b;
    }
    double sumSquares = 0.0;
    for (int k = 0; k < fftSize_; ++k) {
        const double w = (1.0 - std::cos(2.0 * std::numbers::pi * k / fftSize_)) / 2.0;
        analysisWindow_[k] = w;
        sumSquares += w * w;
    }
    powerScale_ = 1.0 / (fftSize_ * sumSquares);
    for (int k = 0; k < n; ++k) {
        const double phase = 2.0 * std::numbers::pi * k / n;
        synthesisWindow_[k] = 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase);
    }
    vecprim::Set(1.0, thresholdWeights_.data(), bins_);
    vecprim::Set(1.0, floorShape_.data(), bins_);
    SetHFLimit(hfLimit_);
    prepared_ = true;
    return true;
}

void DenoiseChannel::Reset()
{
    if (!prepared_ && n_ == 0)
        return;
    analysis_.Zero();
    inputStore_.Zero();
    averageStore_.Zero();
    meanStore_.Zero();
    spectrum_.Zero();
    power_.Zero();
    previousPower_.Zero();
    minimum_.Zero();
    smoothedPower_.Zero();
    convolution_.Zero();
    previousConvolution_.Zero();
    removed_.Zero();
    reference_.Zero();
    if (profile_.IsValid() && profile_.IsTracking())
        profile_.ClearProfiles();
}

void DenoiseChannel::SetBypass(bool bypassed)
{
    if (bypassed != bypassed_)
        ring_.Clear();
    bypassed_ = bypassed;
}

void DenoiseChannel::SetAttenuationDb(double db) { attenuation_ = std::pow(10.0, db / 20.0); }

void DenoiseChannel::SetHFLimit(double hz)
{
    const double half = sampleRate_ / 2.0;
    if (hz >= 21999.0)
        hz = half;
    hfLimit_ = sampleRate_ > 0.0 ? std::min(hz, half) : hz;
}

void DenoiseChannel::SetGainCurve(double db)
{
    k_ = 2.0 * std::pow(10.0, db / 10.0);
    invK_ = 1.0 / k_;
    const double x = (db - 3.0) / 9.0;
    p_ = std::pow(0.15, x * x);
    invOnePlusP_ = 1.0 / (1.0 + p_);
    pOverOnePlusP_ = p_ / (1.0 + p_);
}

void DenoiseChannel::TakeFrame(const double* frame)
{
    ring_.Write(frame, n_);
    ring_.Read(-lineLength_, reference_.data(), n_);
    Analyse(frame);
}

void DenoiseChannel::Analyse(const double* frame)
{
    // The newest slot of each history takes the storage of its oldest.
    std::rotate(inputs_, inputs_ + kInputFrames - 1, inputs_ + kInputFrames);
    std::rotate(averages_, averages_ + kHistory - 1, averages_ + kHistory);
    std::rotate(means_, means_ + kHistory - 1, means_ + kHistory);
    std::swap(power_, previousPower_);
    std::swap(convolution_, previousConvolution_);

    const auto frameBytes = static_cast<size_t>(n_) * sizeof(double);
    std::memcpy(inputs_[0], frame, frameBytes);
    std::memcpy(analysis_.data(), analysis_.data() + n_, frameBytes);
    std::memcpy(analysis_.data() + n_, frame, frameBytes);

    vecprim::Mul(analysis_.data(), analysisWindow_.data(), spectrum_.data(), fftSize_);
    fft_.Forward(spectrum_.data(), spectrum_.data());
    double* p = power_.data();
    const double* s = spectrum_.data();
    for (int j = 0; j < bins_; ++j)
        p[j] = (s[2 * j] * s[2 * j] + s[2 * j + 1] * s[2 * j + 1]) * powerScale_;

    double* a = averages_[0];
    const double* previous = previousPower_.data();
    for (int j = 0; j < bins_; ++j)
        a[j] = (p[j] + previous[j]) * 0.5;

    double* mean = means_[0];
    std::memcpy(mean, averages_[0], static_cast<size_t>(bins_) * sizeof(double));
    for (int h = 1; h < kHistory; ++h)
        vecprim::Add(mean, averages_[h], mean, bins_);
    vecprim::Scale(mean, 1.0 / kHistory, mean, bins_);

    double* m = minimum_.data();
    std::memcpy(m, means_[0], static_cast<size_t>(bins_) * sizeof(double));
    for (int h = 1; h < kHistory; ++h) {
        const double* other = means_[h];
        for (int j = 0; j < bins_; ++j)
            m[j] = std::min(m[j], other[j]);
    }

    if (profile_.IsValid()) {
        if (profile_.IsTracking())
            profile_.Update(m);
        profile_.SmoothAcrossFrequency();
        profile_.ApplyWeights();
    }
}

void DenoiseChannel::Synthesise(const double* profileInUse)
{
    if (bypassed_)
        return;
    double* profile = const_cast<double*>(profileInUse);
    const double sensitivity = profile_.SensitivityFactor();
    const int hf = std::min(bins_, static_cast<int>(0.5 + hfLimit_ / (sampleRate_ / 2.0) * bins_));
    const double* v = averages_[kHistory - 1];
    double* smoothed = smoothedPower_.data();
    double* gains = gains_.data();
    for (int j = 0; j < hf; ++j) {
        if (profile[j] < 0.0)
            profile[j] = 0.0;
        const double threshold = profile[j] * sensitivity * thresholdWeights_[j] + 1e-45;
        const double floor = std::min(1.0, floorShape_[j] * attenuation_);
        double sp = smoothed[j];
        if (v[j] > sp * k_)
            sp = v[j];
        else if (v[j] <= sp * invK_)
            sp = 0.5 * sp * invK_ + 0.5 * v[j];
        else
            sp = 0.7 * sp + 0.3 * v[j];
        smoothed[j] = sp;
        const double q = sp / threshold;
        const double g = q <= 1.0 + invK_ ? std::pow(q * pOverOnePlusP_, p_) * invOnePlusP_ : 1.0 - 1.0 / (q + 1e-45);
        gains[2 * j] = std::max(floor, std::min(1.0, g));
        gains[2 * j + 1] = 0.0;
    }
    for (int j = hf; j < bins_; ++j) {
        gains[2 * j] = kAboveHfLimitGain * floorShape_[j];
        gains[2 * j + 1] = 0.0;
    }

    // The gain curve as a linear-phase kernel of N + 1 taps centred on N/2.
    double* h = convolution_.data();
    fft_.Inverse(gains, h);
    double* kernel = kernel_.data();
    const int half = n_ / 2;
    for (int i = 0; i <= half; ++i)
        kernel[half + i] = h[i];
    for (int i = 1; i <= half; ++i)
        kernel[half - i] = h[fftSize_ - i];
    std::memset(kernel + n_ + 1, 0, static_cast<size_t>(fftSize_ - n_ - 1) * sizeof(double));
    vecprim::Mul(kernel, synthesisWindow_.data(), kernel, n_);
    kernel[n_] *= synthesisWindow_[0];
    fft_.Forward(kernel, kernelSpectrum_.data());

    // The oldest input frame through the kernel, overlap-added with the last.
    double* y = convolution_.data();
    std::memcpy(y, inputs_[kInputFrames - 1], static_cast<size_t>(n_) * sizeof(double));
    std::memset(y + n_, 0, static_cast<size_t>(fftSize_ - n_) * sizeof(double));
    fft_.Forward(y, y);
    vecprim::MulComplex(y, kernelSpectrum_.data(), y, bins_);
    fft_.Inverse(y, y);
    const double* previous = previousConvolution_.data();
    double* removed = removed_.data();
    const double* reference = reference_.data();
    for (int j = 0; j < n_; ++j)
        removed[j] = reference[j] - (previous[n_ + j] + y[j]);
}
