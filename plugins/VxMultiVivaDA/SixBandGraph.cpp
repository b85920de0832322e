#include "SixBandGraph.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

constexpr double kLabelValues[] = {10, 20, 40, 100, 200, 400, 1000, 2000, 4000, 10000, 20000, 40000, 80000, 100000};

std::vector<double> GridValues() {
  std::vector<double> v;
  for (double decade = 10; decade <= 10000; decade *= 10)
    for (int k = 1; k <= 9; ++k) v.push_back(decade * k);
  v.push_back(100000);
  return v;
}

}  // namespace

bool SixBandGraph::TakePendingRate(AMultiVivaDA& effect) {
  const double rate = pendingRate_.exchange(0.0);
  if (rate <= 0.0) return false;
  std::lock_guard<std::recursive_mutex> hold(effect.EffectLock());
  Rebuild(rate, effect.Spectrum().Size(), effect.Spectrum().BinWidth());
  return true;
}

void SixBandGraph::Rebuild(AMultiVivaDA& effect) {
  std::lock_guard<std::recursive_mutex> hold(effect.EffectLock());
  Rebuild(effect.Format().nSamplesPerSec, effect.Spectrum().Size(), effect.Spectrum().BinWidth());
}

void SixBandGraph::Rebuild(double rate, int32_t fftSize, double binWidth) {
  // Below 40 Hz the top would be at or under the axis' 10 Hz start.
  if (!(rate >= 40.0)) rate = 44100.0;
  rate_ = rate;
  half_ = rate / 2;
  top_ = std::min(rate, 192000.0) / 2;
  scale_ = kWidth / (std::log10(top_) - 1.0);
  for (int i = 0; i < 1024; ++i) responseX_[static_cast<size_t>(i)] = static_cast<int>(X(10 + (half_ - 10) * i / 1024));
  labels_.clear();
  for (double v : kLabelValues)
    if (v >= 10 && v < top_) labels_.push_back({v, static_cast<int>(X(v))});
  grid_.clear();
  for (double v : GridValues())
    if (v >= 10 && v < top_) grid_.push_back({v, static_cast<int>(X(v))});
  const int32_t n = std::max(fftSize, 0);
  binX_.resize(static_cast<size_t>(n / 2));
  for (size_t i = 0; i < binX_.size(); ++i)
    binX_[i] = static_cast<float>(X(static_cast<double>(i + 1) * binWidth) - kLeft);
  spectrum_.assign(static_cast<size_t>(n), 0.0);
  points_.reserve(static_cast<size_t>(kWidth) + 2);
}

const std::vector<POINT>& SixBandGraph::SpectrumPoints(AMultiVivaDA& effect) {
  const int32_t n = static_cast<int32_t>(spectrum_.size());
  int32_t bins = 0;
  {
    // The effect's length may already be another one when a rate change is
    // still to be taken: only what both hold is copied.
    std::lock_guard<std::recursive_mutex> hold(effect.EffectLock());
    const int32_t have = std::min(n, effect.Spectrum().Size());
    std::copy_n(effect.Spectrum().Magnitudes(), have, spectrum_.begin());
    bins = std::min(BinCount(), have);
  }
  points_.clear();
  points_.push_back({kLeft, kBottom + 1});
  for (int32_t i = 0; i < bins; ++i) {
    const int x = static_cast<int>(binX_[static_cast<size_t>(i)] + kLeft);
    const double m = spectrum_[static_cast<size_t>(i)];
    const double db = m == 0.0 ? -140.0 : 20.0 * std::log10(m / n);
    const int y = !std::isfinite(db) || db < -120.0 ? kBottom + 4
                                                   : kSpectrumTop - static_cast<int>(kSpectrumPixelsPerDb * db);
    if (points_.back().x == x)
      points_.back().y = y;
    else
      points_.push_back({x, y});
  }
  return points_;
}

double SixBandGraph::X(double frequency) const { return kLeft + (std::log10(frequency) - 1.0) * scale_; }

std::array<int, SixBandGraph::kWidth> SixBandGraph::Curve(AMultiVivaDA& effect) const {
  std::array<int, kWidth> sum{};
  const double display = static_cast<int>(half_) >= 96000 ? 4000.0 : 1000.0;
  for (int b = 0; b < AMultiVivaDA::kBands; ++b) {
    // The rule the processing and the band's switch follow.
    if (!AMultiVivaDA::IsOn(effect.getParameter(AMultiVivaDA::kBandOn + b))) continue;
    const double f = effect.GetParameterReal(AMultiVivaDA::kFreq + b);
    const int shift = static_cast<int>(X(display)) - static_cast<int>(X(f));
    const double* m = effect.Section(b, 0).MagnitudeDb();
    int p[1024], h[1024];
    for (int i = 0; i < 1024; ++i) {
      p[i] = std::clamp(responseX_[static_cast<size_t>(i)] - kLeft, 0, kWidth - 1);
      h[i] = static_cast<int>(m[i] * kPixelsPerDb);
    }
    std::array<int, kWidth> row{};
    for (int j = 0; j < 1023; ++j) {
      if (p[j + 1] == p[j]) {
        row[static_cast<size_t>(p[j])] = h[j];
        continue;
      }
      for (int k = p[j]; k < p[j + 1]; ++k)
        row[static_cast<size_t>(k)] = static_cast<int>(h[j] + double(k - p[j]) * (h[j + 1] - h[j]) / (p[j + 1] - p[j]));
    }
    for (int k = 0; k < kWidth; ++k) sum[static_cast<size_t>(k)] += row[static_cast<size_t>(std::clamp(k + shift, 0, kWidth - 1))];
  }
  std::array<int, kWidth> y{};
  for (int k = 0; k < kWidth; ++k) {
    int v = kZeroDbY - sum[static_cast<size_t>(k)];
    if (v > kBottom) v = kBottom;
    if (v < kTop) v = kTop - 4;
    y[static_cast<size_t>(k)] = v;
  }
  return y;
}

SixBandGraph::Handle SixBandGraph::HandleOf(const AMultiVivaDA& effect, int band) const {
  const double f = effect.GetParameterReal(AMultiVivaDA::kFreq + band);
  const double g = effect.GetParameterReal(AMultiVivaDA::kGain + band);
  int x = static_cast<int>(X(f));
  if (x - 4 < kLeft) x = kLeft + 4;
  else if (x + 4 > kRight) x = kRight - 4;
  int y = kZeroDbY - static_cast<int>(g * kPixelsPerDb);
  if (y - 4 < kTop) y = kTop + 4;
  else if (y + 4 > kBottom) y = kBottom - 4;
  return {x - 4, y - 4, x + 4, y + 4};
}

SixBandGraph::DragResult SixBandGraph::Drag(int x, int y) const {
  x = std::clamp(x, kLeft, kRight);
  y = std::clamp(y, kTop, kBottom);
  const double f = std::clamp(std::pow(10.0, 1.0 + (x - kLeft) / scale_), 20.0, 20000.0);
  const double g = std::clamp((kZeroDbY - y) * 42.0 / 135.0, -20.0, 20.0);
  return {f, g};
}
