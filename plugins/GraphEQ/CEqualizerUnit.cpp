#include "CEqualizerUnit.h"

#include <cmath>

namespace {

// Real part of cos(u sqrt(1 - d^2)): cosh once the root turns imaginary.
float CosOfDampedAngle(float u, float d) {
  const float r = 1.0f - d * d;
  return r >= 0.0f ? std::cos(u * std::sqrt(r)) : std::cosh(u * std::sqrt(-r));
}

}  // namespace

void CEqualizerUnit::SetParameters(float T, float f0, float Q, float g) {
  std::lock_guard<std::mutex> hold(lock_);
  T_ = T;
  f0_ = f0;
  Q_ = Q;
  g_ = g;
  Design();
}

void CEqualizerUnit::Design() {
  const float w0 = 2.0f * 3.14159265f * f0_;
  const float c = 1.0f / (2.0f * Q_);
  // A boost widens the zeros, a cut the poles; either way zz / zp = g.
  const float zz = g_ >= 1.0f ? g_ * c : c;
  const float zp = g_ >= 1.0f ? c : c / g_;
  const float u = w0 * T_;
  const float rz = std::pow(2.718282f, -u * zz), rp = std::pow(2.718282f, -u * zp);
  const float cz = CosOfDampedAngle(u, zz), cp = CosOfDampedAngle(u, zp);
  b1_ = -2.0f * rz * cz;
  b2_ = rz * rz;
  a1_ = -2.0f * rp * cp;
  a2_ = rp * rp;
  const float mz = std::sqrt(std::pow((b2_ + 1) * std::cos(u) + b1_, 2.0f) + std::pow((b2_ - 1) * std::sin(u), 2.0f));
  const float mp = std::sqrt(std::pow((a2_ + 1) * std::cos(u) + a1_, 2.0f) + std::pow((a2_ - 1) * std::sin(u), 2.0f));
  k_ = g_ * mp / mz;
}

void CEqualizerUnit::Filter(const float* in, float* out, int count) {
  std::lock_guard<std::mutex> hold(lock_);
  const float kb1 = k_ * b1_, kb2 = k_ * b2_;
  for (int i = 0; i < count; ++i) {
    const float x = in[i];
    const float y = ((kb1 * x1_ + k_ * x) + kb2 * x2_) - (a1_ * y1_ + a2_ * y2_);
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    out[i] = y;
  }
}

void CEqualizerUnit::FilterPair(CEqualizerUnit& first, CEqualizerUnit& second, const float* const in[2],
                                float* const out[2], int count) {
  std::scoped_lock hold(first.lock_, second.lock_);
  CEqualizerUnit* units[2] = {&first, &second};
  float k[2], kb1[2], kb2[2], a1[2], a2[2], x1[2], x2[2], y1[2], y2[2];
  for (int c = 0; c < 2; ++c) {
    const CEqualizerUnit& u = *units[c];
    k[c] = u.k_, kb1[c] = u.k_ * u.b1_, kb2[c] = u.k_ * u.b2_, a1[c] = u.a1_, a2[c] = u.a2_;
    x1[c] = u.x1_, x2[c] = u.x2_, y1[c] = u.y1_, y2[c] = u.y2_;
  }
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < 2; ++c) {
      const float x = in[c][i];
      const float y = ((kb1[c] * x1[c] + k[c] * x) + kb2[c] * x2[c]) - (a1[c] * y1[c] + a2[c] * y2[c]);
      x2[c] = x1[c];
      x1[c] = x;
      y2[c] = y1[c];
      y1[c] = y;
      out[c][i] = y;
    }
  for (int c = 0; c < 2; ++c) {
    CEqualizerUnit& u = *units[c];
    u.x1_ = x1[c], u.x2_ = x2[c], u.y1_ = y1[c], u.y2_ = y2[c];
  }
}
