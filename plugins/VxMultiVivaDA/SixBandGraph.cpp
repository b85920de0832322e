#include "SixBandGraph.h"

#include <algorithm>
#include <cmath>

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

bool SixBandGraph::TakePendingRate() {
  const double rate = pendingRate_.exchange(0.0);
  if (rate <= 0.0) return false;
  Rebuild(rate);
  return true;
}

void SixBandGraph::Rebuild(double rate) {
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
}

double SixBandGraph::X(double frequency) const { return kLeft + (std::log10(frequency) - 1.0) * scale_; }

std::array<int, SixBandGraph::kWidth> SixBandGraph::Curve(AMultiVivaDA& effect) const {
  std::array<int, kWidth> sum{};
  const double display = static_cast<int>(half_) >= 96000 ? 4000.0 : 1000.0;
  for (int b = 0; b < AMultiVivaDA::kBands; ++b) {
    if (effect.getParameter(AMultiVivaDA::kBandOn + b) == 0.0f) continue;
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
