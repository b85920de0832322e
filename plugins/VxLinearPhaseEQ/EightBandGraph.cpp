#include "EightBandGraph.h"

#include <algorithm>
#include <cmath>

namespace eightband {
namespace {

struct LabelRow {
  int frequency;
  const char* text;
};
constexpr LabelRow kLabels[] = {{10, "10"},     {20, "20"},   {40, "40"},   {100, "100"},  {200, "200"},
                                {400, "400"},   {1000, "1k"}, {2000, "2k"}, {4000, "4k"},  {10000, "10k"},
                                {20000, "20k"}, {40000, "40k"}, {80000, "80k"}, {100000, "100k"}};

const double kLn2 = std::log(2.0);

}  // namespace

void EightBandGraph::SetSampleRate(float rate, int32_t fftSize, float binWidth) {
  nyquist_ = rate / 2.0f;
  maxFreq_ = std::min(rate, 192000.0f) / 2.0f;
  pixelsPerDecade_ = 626.0f / (std::log10(maxFreq_) - std::log10(minFreq_));
  for (int i = 0; i < 1024; ++i) {
    const float f = (nyquist_ - minFreq_) / 1024.0f * static_cast<float>(i) + minFreq_;
    tableX_[i] = static_cast<int>((std::log10(f) - std::log10(minFreq_)) * pixelsPerDecade_ + 36.0f);
  }
  const int hi = static_cast<int>(maxFreq_);
  labels_.clear();
  for (const LabelRow& l : kLabels)
    if (l.frequency >= static_cast<int>(minFreq_) && l.frequency < hi) labels_.push_back({XOf(static_cast<float>(l.frequency)), l.text});
  grid_.clear();
  for (int decade = 10; decade <= 10000; decade *= 10)
    for (int k = 1; k <= 9; ++k)
      if (decade * k < hi) grid_.push_back({XOf(static_cast<float>(decade * k)), decade * k});
  const int32_t n = std::max(fftSize, 0);
  binX_.assign(static_cast<size_t>(n), 0.0f);
  spectrum_.assign(static_cast<size_t>(n), 0.0);
  for (int32_t k = 0; k < n / 2; ++k)
    binX_[static_cast<size_t>(k)] =
        (std::log10(binWidth * static_cast<float>(k + 1)) - std::log10(minFreq_)) * pixelsPerDecade_;
}

int EightBandGraph::XOf(float hz) const {
  return static_cast<int>((std::log10(hz) - std::log10(minFreq_)) * pixelsPerDecade_ + 36.0f);
}

void EightBandGraph::Response(const AEightVivaDA& fx, int rows[kGraphColumns]) const {
  int sum[kGraphColumns] = {};
  const double ref = static_cast<int>(nyquist_) >= 96000 ? 4000.0 : 1000.0;
  const int xRef = static_cast<int>((std::log10(ref) - std::log10(static_cast<double>(minFreq_))) *
                                        static_cast<double>(pixelsPerDecade_) +
                                    36.0);
  for (int b = 0; b < 8; ++b) {
    const framework::CParamValue* on = fx.Record(AEightVivaDA::kBandOn + b);
    if (on->GetValue() == 0.0f) continue;
    const int shift = xRef - XOf(fx.Record(AEightVivaDA::kFreq + b)->GetDisplayValue());
    int px[1024], py[1024];
    for (int i = 0; i < 1024; ++i) {
      double db = 0.0;
      if (b >= 1 && b <= 6) {
        db = fx.GetBandResponse(b - 1, i);
      } else {
        const double m = b == 0 ? fx.GetHighPassResponse(i) : fx.GetLowPassResponse(i);
        db = m == 0.0 ? -80.0 : 6.0 * std::log(m) / kLn2;
      }
      px[i] = std::clamp(tableX_[i] - 36, 0, kGraphColumns - 1);
      py[i] = static_cast<int>(2.9 * db);
    }
    int line[kGraphColumns] = {};
    for (int i = 0; i < 1023; ++i) {
      if (px[i + 1] == px[i]) {
        line[px[i]] = py[i];
        continue;
      }
      const float slope = static_cast<float>(py[i + 1] - py[i]) / static_cast<float>(px[i + 1] - px[i]);
      for (int k = px[i]; k < px[i + 1]; ++k) line[k] = static_cast<int>(static_cast<float>(py[i]) + slope * (k - px[i]));
    }
    for (int c = 0; c < kGraphColumns; ++c) sum[c] += line[std::clamp(c + shift, 0, kGraphColumns - 1)];
  }
  for (int c = 0; c < kGraphColumns; ++c) {
    int y = kZeroRow - sum[c];
    if (y > 251) y = 251;
    if (y < 48) y = 44;  // just outside the clip, so the fill reaches the edge
    rows[c] = y;
  }
}

RECT EightBandGraph::PointRect(const AEightVivaDA& fx, int band) const {
  const float f = fx.Record(AEightVivaDA::kFreq + band)->GetDisplayValue();
  float g = fx.Record(AEightVivaDA::kGain + band)->GetDisplayValue();
  if (band == 0 || band == 7) g = -g;
  int x = XOf(f);
  int y = kZeroRow - static_cast<int>(2.9f * g);
  if (x - 7 < 36)
    x = 43;
  else if (x + 7 > 662)
    x = 655;
  if (y - 7 < 48)
    y = 55;
  else if (y + 7 > 251)
    y = 244;
  return RECT{x - 7, y - 7, x + 7, y + 7};
}

float EightBandGraph::DragFrequency(int x) const {
  x = std::clamp(x, 36, 662);
  return static_cast<float>(
      std::pow(10.0, static_cast<double>(static_cast<float>(x - 36) / pixelsPerDecade_ + std::log10(minFreq_))));
}

float EightBandGraph::DragGain(int y) const {
  y = std::clamp(y, 48, 251);
  return static_cast<float>(251 - y) / 203.0f * 70.0f - 35.0f;
}

std::vector<POINT> EightBandGraph::SpectrumPoints(AEightVivaDA& fx) {
  std::vector<POINT> points{{36, 252}};
  const int32_t n = fx.CopySpectrum(spectrum_.data(), SpectrumLength());
  if (n <= 0) return points;
  const int32_t length = SpectrumLength();
  for (int32_t k = 0; k < length / 2 && k < n; ++k) {
    const int x = static_cast<int>(binX_[static_cast<size_t>(k)] + 36.0f);
    const double m = spectrum_[static_cast<size_t>(k)];
    double db = m != 0.0 ? 20.0 * std::log10(m / length) : -140.0;
    if (!std::isfinite(db)) db = -140.0;
    const int y = db < -140.0 ? 255 : 63 - static_cast<int>(1.4333333333333333 * db);
    if (points.back().x == x)
      points.back().y = y;  // the highest bin of a column wins
    else
      points.push_back({x, y});
  }
  return points;
}

}  // namespace eightband
