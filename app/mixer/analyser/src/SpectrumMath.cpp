#include "analyser/SpectrumMath.h"

#include "fft/Fft.h"

#include <cmath>
#include <numbers>

struct SpectrumTransform::Plan {
    fft::FftPlan* plan = nullptr;
    ~Plan() { fft::DestroyFftPlanLocked(plan); }
};

SpectrumTransform::SpectrumTransform(int n)
    : n_(n), twiddle_(static_cast<std::size_t>(n)), buffer_(static_cast<std::size_t>(n)),
      spectrum_(static_cast<std::size_t>(n)), plan_(std::make_unique<Plan>())
{
    const int half = n / 2;
    for (int k = 0; k < half; ++k) {
        const double a = -2.0 * std::numbers::pi * k / n;
        twiddle_[static_cast<std::size_t>(2 * k)] = std::cos(a);
        twiddle_[static_cast<std::size_t>(2 * k + 1)] = std::sin(a);
    }
    plan_->plan = fft::CreateFftPlanLocked(half, buffer_.data(), spectrum_.data(), fft::kFftForward, 0);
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
    // Even samples as the real parts, odd ones as the imaginary parts.
    for (int i = 0; i < n_; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        buffer_[k] = (samples[i] - mean) * window_[k];
    }
    if (!plan_->plan)
        return;
    fft::ExecuteFftPlanOn(plan_->plan, buffer_.data(), spectrum_.data());
    const int half = n_ / 2;
    const double* z = spectrum_.data();
    for (int k = 0; k < half; ++k) {
        const std::size_t a = static_cast<std::size_t>(2 * k);
        const std::size_t b = static_cast<std::size_t>(2 * ((half - k) % half));
        // Even part (Z[k] + conj Z[-k]) / 2, odd part (Z[k] - conj Z[-k]) / 2i.
        const double evenRe = 0.5 * (z[a] + z[b]);
        const double evenIm = 0.5 * (z[a + 1] - z[b + 1]);
        const double oddRe = 0.5 * (z[a + 1] + z[b + 1]);
        const double oddIm = -0.5 * (z[a] - z[b]);
        const double wr = twiddle_[a], wi = twiddle_[a + 1];
        const double re = evenRe + wr * oddRe - wi * oddIm;
        const double im = evenIm + wr * oddIm + wi * oddRe;
        magnitudes[k] = static_cast<float>(std::sqrt(re * re + im * im));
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
