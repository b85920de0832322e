#include "analyser/SpectrumMath.h"

#include "fft/Fft.h"

#include <emmintrin.h>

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
    const double* w = twiddle_.data();
    // Bin k from Z[k] and Z[-k]: Z[0] with itself, then Z[k] with Z[half - k]
    // (no index wraps past bin 0, so the loop needs no modulo).
    const auto bin = [z, w](int k, int mirror) {
        const std::size_t a = static_cast<std::size_t>(2 * k);
        const std::size_t b = static_cast<std::size_t>(2 * mirror);
        // Even part (Z[k] + conj Z[-k]) / 2, odd part (Z[k] - conj Z[-k]) / 2i.
        const double evenRe = 0.5 * (z[a] + z[b]);
        const double evenIm = 0.5 * (z[a + 1] - z[b + 1]);
        const double oddRe = 0.5 * (z[a + 1] + z[b + 1]);
        const double oddIm = -0.5 * (z[a] - z[b]);
        const double wr = w[a], wi = w[a + 1];
        const double re = evenRe + wr * oddRe - wi * oddIm;
        const double im = evenIm + wr * oddIm + wi * oddRe;
        return static_cast<float>(std::sqrt(re * re + im * im));
    };
    if (half == 0)
        return;
    magnitudes[0] = bin(0, 0);
    if (half == 1)
        return;
    magnitudes[half / 2] = bin(half / 2, half / 2);
    // Bins k and half - k read the same two values: both at once, one per
    // lane, with the operations of bin() in each.
    const __m128d quarter = _mm_set1_pd(0.5), minusQuarter = _mm_set1_pd(-0.5);
    for (int k = 1; k < half / 2; ++k) {
        const int j = half - k;
        const __m128d zk = _mm_loadu_pd(z + 2 * k), zj = _mm_loadu_pd(z + 2 * j);
        const __m128d re = _mm_unpacklo_pd(zk, zj), im = _mm_unpackhi_pd(zk, zj);  // (k, j)
        const __m128d mirrorRe = _mm_unpacklo_pd(zj, zk), mirrorIm = _mm_unpackhi_pd(zj, zk);
        const __m128d evenRe = _mm_mul_pd(quarter, _mm_add_pd(re, mirrorRe));
        const __m128d evenIm = _mm_mul_pd(quarter, _mm_sub_pd(im, mirrorIm));
        const __m128d oddRe = _mm_mul_pd(quarter, _mm_add_pd(im, mirrorIm));
        const __m128d oddIm = _mm_mul_pd(minusQuarter, _mm_sub_pd(re, mirrorRe));
        const __m128d wk = _mm_loadu_pd(w + 2 * k), wj = _mm_loadu_pd(w + 2 * j);
        const __m128d wr = _mm_unpacklo_pd(wk, wj), wi = _mm_unpackhi_pd(wk, wj);
        const __m128d outRe = _mm_sub_pd(_mm_add_pd(evenRe, _mm_mul_pd(wr, oddRe)), _mm_mul_pd(wi, oddIm));
        const __m128d outIm = _mm_add_pd(_mm_add_pd(evenIm, _mm_mul_pd(wr, oddIm)), _mm_mul_pd(wi, oddRe));
        const __m128d magnitude = _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(outRe, outRe), _mm_mul_pd(outIm, outIm)));
        const __m128 pair = _mm_cvtpd_ps(magnitude);
        magnitudes[k] = _mm_cvtss_f32(pair);
        magnitudes[j] = _mm_cvtss_f32(_mm_shuffle_ps(pair, pair, 1));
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
