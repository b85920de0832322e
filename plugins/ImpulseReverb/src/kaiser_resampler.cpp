#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "impulsereverb/KaiserResampler.h"

namespace impulsereverb {

namespace {

constexpr double kPi = 3.14159265358979323846;

double BesselI0(double x) {
  double sum = 1.0;
  double term = 1.0;
  for (int k = 1; k <= 20; ++k) {
    term *= (x / 2.0) / k;
    sum += term * term;
  }
  return sum;
}

}  // namespace

int32_t CKaiserResampler::Init(double ratio, int32_t attenuationDb, double width) {
  const double a = attenuationDb;
  int32_t taps = a > 21 ? static_cast<int32_t>(std::ceil((a - 7.95) / (14.36 * width) + 1.0))
                        : static_cast<int32_t>(std::ceil(0.9222 / width + 1.0));
  taps = taps < 102 ? (taps | 1) : 101;
  if (a > 49)
    beta_ = 0.1102 * (a - 8.7);
  else if (a > 21)
    beta_ = 0.5842 * std::pow(a - 21, 0.4) + 0.07886 * (a - 21);
  else
    beta_ = 0.0;
  const double e = ratio < 1.0 ? 1.0 : 1.0 / ratio;
  const double edge = e - width;
  table_.assign(809, 0.0f);
  const int32_t n = 4 * taps;
  const double g = edge * kPi / 8.0;
  const double i0Beta = BesselI0(beta_);
  table_[static_cast<size_t>(n)] = static_cast<float>(edge);
  for (int32_t i = 1; i <= n; ++i) {
    const double r = static_cast<double>(i) / n;
    const double k = BesselI0(beta_ * std::sqrt(1.0 - r * r)) / i0Beta;
    const auto v = static_cast<float>(k * std::sin(i * g) / (i * kPi / 8.0));
    table_[static_cast<size_t>(n + i)] = v;
    table_[static_cast<size_t>(n - i)] = v;
  }
  taps_ = taps;
  phase_ = 0.0;
  length_ = taps - 1;
  half_ = length_ / 2;
  return length_;
}

int32_t CKaiserResampler::Process(double* outL, double* outR, const double* input, int32_t count,
                                  ResampleSettings* s, int32_t resample) {
  if (s->step == 1.0 || resample == 0) {
    for (int32_t i = 0; i < count; ++i) {
      outL[i] = s->gain * input[2 * i];
      outR[i] = s->gain * input[2 * i + 1];
    }
    return count;
  }
  const double limit = s->lastChunk ? count : count - half_;
  double pos = phase_;
  int32_t written = 0;
  while (pos < limit - 0.5) {
    const double base = std::floor(pos);
    const double f8 = 8.0 * (pos - base);
    const auto q = static_cast<int32_t>(std::floor(f8));
    const double u = f8 - q;
    const int32_t c = q > 3 ? 1 : 0;
    const int32_t first = static_cast<int32_t>(base) + c - half_;
    double l = 0.0, r = 0.0;
    for (int32_t k = 0; k <= 2 * half_; ++k) {
      const int32_t t = 8 * k + 4 - q + 8 * c;
      const double w = table_[static_cast<size_t>(t)] +
                       (table_[static_cast<size_t>(t - 1)] - table_[static_cast<size_t>(t)]) * u;
      const double* frame = input + 2 * static_cast<std::ptrdiff_t>(first + k);
      l += w * frame[0];
      r += w * frame[1];
    }
    outL[written] = s->gain * l;
    outR[written] = s->gain * r;
    if (outL[written] > 1.0 || outR[written] > 1.0) s->clipped = true;
    ++written;
    pos += s->step;
  }
  phase_ = pos - count;
  return written;
}

void TimeScaleImpulse(const std::vector<double>& left, const std::vector<double>& right, float scale,
                      std::vector<double>* outLeft, std::vector<double>* outRight) {
  outLeft->clear();
  outRight->clear();
  if (scale <= 0.0f || left.size() != right.size()) return;
  CKaiserResampler k;
  const double step = 1.0 / static_cast<double>(scale);
  const int32_t history = k.Init(step, 80, 0.1);
  ResampleSettings s;
  s.step = step;
  const size_t frames = left.size();
  const size_t capacity = static_cast<size_t>(std::ceil(frames * static_cast<double>(scale))) + 1024;
  outLeft->resize(capacity);
  outRight->resize(capacity);
  std::vector<double> scratch(2 * 1024, 0.0);
  std::vector<double> chunkL(1024), chunkR(1024);
  size_t written = 0;
  for (size_t at = 0; at < frames; at += 512) {
    const auto n = static_cast<int32_t>(std::min<size_t>(512, frames - at));
    std::fill(scratch.begin() + 2 * history, scratch.end(), 0.0);
    for (int32_t i = 0; i < n; ++i) {
      scratch[static_cast<size_t>(2 * (history + i))] = left[at + static_cast<size_t>(i)];
      scratch[static_cast<size_t>(2 * (history + i) + 1)] = right[at + static_cast<size_t>(i)];
    }
    s.lastChunk = at + static_cast<size_t>(n) >= frames;
    const int32_t got = k.Process(chunkL.data(), chunkR.data(), scratch.data() + 2 * history, n, &s, 1);
    std::memmove(scratch.data(), scratch.data() + 2 * n, sizeof(double) * 2 * static_cast<size_t>(history));
    const auto take = std::min<size_t>(static_cast<size_t>(got), capacity - written);
    std::copy_n(chunkL.begin(), take, outLeft->begin() + static_cast<std::ptrdiff_t>(written));
    std::copy_n(chunkR.begin(), take, outRight->begin() + static_cast<std::ptrdiff_t>(written));
    written += take;
  }
  outLeft->resize(written);
  outRight->resize(written);
}

}  // namespace impulsereverb
