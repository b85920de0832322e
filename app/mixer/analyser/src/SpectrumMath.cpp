#include "analyser/SpectrumMath.h"

#include "fft/Fft.h"

#include <cmath>
#include <numbers>

struct SpectrumTransform::Plan {
    fft::FftPlan* plan = nullptr;
    ~Plan() { fft::DestroyFftPlanLocked(plan); }
};

SpectrumTransform::SpectrumTransform(int n)
    : n_(n), buffer_(static_cast<std::size_t>(2 * n)), spectrum_(static_cast<std::size_t>(2 * n)),
      plan_(std::make_unique<Plan>())
{
    plan_->plan = fft::CreateFftPlanLocked(n, buffer_.data(), spectrum_.data(), fft::kFftForward, 0);
    SetWindow(kWindowHann);
}

SpectrumTransform::~SpectrumTransform() = default;

void SpectrumTransform::SetWindow(int kind)
{
    kind_ = kind;
    window_.assign(static_cast<std::size_t>(n_), 1.0);
    const double step = 2.0 * std::numbers::pi / n_;
    for (int i = 0; i < n_; ++i) {
        const double a = step * i;
        double w = 1.0;
        if (kind == kWindowHann)
            w = 0.5 - 0.5 * std::cos(a);
        else if (kind == kWindowHamming)
            w = 0.54 - 0.46 * std::cos(a);
        else if (kind == kWindowBlackman)
            w = 0.42 - 0.5 * std::cos(a) + 0.08 * std::cos(2 * a);
        window_[static_cast<std::size_t>(i)] = w;
    }
}

void SpectrumTransform::Magnitudes(const float* samples, float* magnitudes)
{
    double mean = 0;
    for (int i = 0; i < n_; ++i)
        mean += samples[i];
    mean /= n_;
    for (int i = 0; i < n_; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        buffer_[2 * k] = (samples[i] - mean) * window_[k];
        buffer_[2 * k + 1] = 0.0;
    }
    if (plan_->plan)
        fft::ExecuteFftPlanOn(plan_->plan, buffer_.data(), spectrum_.data());
    for (int i = 0; i < n_ / 2; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        magnitudes[i] = static_cast<float>(std::hypot(spectrum_[2 * k], spectrum_[2 * k + 1]));
    }
}

double SpectrumReference(int n)
{
    return n * std::sqrt(2.0) * 0.25;
}

double SpectrumLevel(double magnitude, int n)
{
    const double m = magnitude > 0 ? magnitude : std::pow(2.0, -15.0);
    return 20.0 * std::log10(SpectrumReference(n) / m);
}
