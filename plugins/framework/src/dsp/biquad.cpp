#include <cmath>
#include <complex>
#include <cstring>

#include "framework/dsp/Biquad.h"

namespace framework {
namespace {

// The shelving and peaking forms of the section; T is float in the compact form.
template <class T>
bool DesignShelfOrPeak(T a, T w, T q, int32_t type, T out[6]) {
  const T s = std::sin(w), c = std::cos(w);
  const T alpha = s / (T(2) * q);
  const T t = s * std::sqrt(a / q);
  T& a0 = out[0];
  T& a1 = out[1];
  T& a2 = out[2];
  T& b0 = out[3];
  T& b1 = out[4];
  T& b2 = out[5];
  switch (type) {
    case kBiquadLowShelf:
      b0 = a * ((a + 1) - (a - 1) * c + t);
      b1 = T(2) * a * ((a - 1) - (a + 1) * c);
      b2 = a * ((a + 1) - (a - 1) * c - t);
      a0 = (a + 1) + (a - 1) * c + t;
      a1 = T(-2) * ((a - 1) + (a + 1) * c);
      a2 = (a + 1) + (a - 1) * c - t;
      return true;
    case kBiquadPeak:
      b0 = 1 + alpha * a;
      b1 = T(-2) * c;
      b2 = 1 - alpha * a;
      a0 = 1 + alpha / a;
      a1 = T(-2) * c;
      a2 = 1 - alpha / a;
      return true;
    case kBiquadHighShelf:
      b0 = a * ((a + 1) + (a - 1) * c + t);
      b1 = T(-2) * a * ((a - 1) + (a + 1) * c);
      b2 = a * ((a + 1) + (a - 1) * c - t);
      a0 = (a + 1) - (a - 1) * c + t;
      a1 = T(2) * ((a - 1) - (a + 1) * c);
      a2 = (a + 1) - (a - 1) * c - t;
      return true;
    default: return false;
  }
}

bool DesignFull(double sampleRate, double frequency, double gainDb, double q, int32_t type, BiquadCoefficients* c) {
  double v[6];
  if (type == kBiquadLowPass || type == kBiquadHighPass) {
    const double w = 6.283185307 * frequency / sampleRate;  // not pre-warped
    v[0] = w * w + 2.82842712 * w + 4;
    v[1] = 2 * w * w - 8;
    v[2] = w * w - 2.82842712 * w + 4;
    if (type == kBiquadLowPass) {
      v[3] = w * w;
      v[4] = 2 * w * w;
      v[5] = w * w;
    } else {
      v[3] = 4;
      v[4] = -8;
      v[5] = 4;
    }
  } else if (!DesignShelfOrPeak<double>(std::pow(10.0, gainDb / 40.0), frequency / sampleRate * 6.283185307, q,
                                        type, v)) {
    return false;
  }
  *c = {v[0], v[1] / v[0], v[2] / v[0], v[3] / v[0], v[4] / v[0], v[5] / v[0]};
  return true;
}

}  // namespace

double FlushTiny(double y) {
  if (y == 0.0 || !std::isnormal(y)) return 0.0;
  return std::ilogb(y) < -40 ? 0.0 : y;
}

void CBiquadFilter::Design(double sampleRate, double frequency, double gainDb, double q, int32_t type) {
  if (frequency > sampleRate * 0.5 * 0.95) frequency = sampleRate * 0.5 * 0.95;
  frequency_ = frequency;
  sampleRate_ = sampleRate;
  if (!DesignFull(sampleRate, frequency, gainDb, q, type, &c_)) return;
  const double displayFrequency = sampleRate >= 192000.0 ? 4000.0 : 1000.0;
  DesignFull(sampleRate, displayFrequency, gainDb, q, type, &shape_);
  for (int i = 0; i < kResponsePoints; ++i) {
    const double w = i * 3.1415926535 / 1024 + 0.001;
    const std::complex<double> z1 = std::polar(1.0, -w), z2 = std::polar(1.0, -2 * w);
    const std::complex<double> n = shape_.b0 + shape_.b1 * z1 + shape_.b2 * z2;
    const std::complex<double> d = 1.0 + shape_.a1 * z1 + shape_.a2 * z2;
    magnitude_[i] = 10.0 * std::log10(std::norm(n) / std::norm(d));
    phase_[i] = std::atan((n.imag() * d.real() - n.real() * d.imag()) / (n.real() * d.real() + n.imag() * d.imag()));
  }
}

template <class T>
void CBiquadFilter::Run(const T* in, T* out, int32_t count) {
  // The history carries through every sample, so blocks of any length agree;
  // what is stored (rounded to float in the float form) feeds the recursion.
  for (int32_t n = 0; n < count; ++n) {
    const double x = in[n];
    const double y = FlushTiny(static_cast<T>(c_.b0 * x + c_.b1 * x1_ + c_.b2 * x2_ - c_.a1 * y1_ - c_.a2 * y2_));
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    out[n] = static_cast<T>(y);
  }
}

void CBiquadFilter::Process(const float* in, float* out, int32_t count) { Run(in, out, count); }
void CBiquadFilter::ProcessDouble(const double* in, double* out, int32_t count) { Run(in, out, count); }

void CBiquadFilterCompact::Design(float sampleRate, float frequency, float gainDb, float q, int32_t type) {
  if (frequency > sampleRate * 0.5f * 0.95f) frequency = sampleRate * 0.5f * 0.95f;
  float v[6];
  if (!DesignShelfOrPeak<float>(std::pow(10.0f, gainDb / 40.0f), frequency / sampleRate * (2.0f * 3.1415927f), q,
                                type, v))
    return;
  a0_ = v[0];
  a1_ = v[1] / v[0];
  a2_ = v[2] / v[0];
  b0_ = v[3] / v[0];
  b1_ = v[4] / v[0];
  b2_ = v[5] / v[0];
}

void CBiquadFilterCompact::Process(const float* in, float* out, int32_t count) {
  for (int32_t n = 0; n < count; ++n) {
    const float x = in[n];
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    out[n] = y;
  }
}

void CBiquadFilterCompact::ProcessFlushingTiny(const float* in, float* out, int32_t count) {
  for (int32_t n = 0; n < count; ++n) {
    const float x = in[n];
    const float y = FlushTinyFloat(b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_);
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    out[n] = y;
  }
}

}  // namespace framework
