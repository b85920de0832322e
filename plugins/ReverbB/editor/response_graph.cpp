#include "ResponseGraph.h"

#include <algorithm>
#include <cmath>

namespace reverbb::ui {

namespace {

constexpr double kLowest = 10.0;

struct LabelEntry {
  double frequency;
  const char* text;
};

constexpr LabelEntry kLabelTable[] = {{10, "10"},     {20, "20"},     {40, "40"},     {100, "100"}, {200, "200"},
                                      {400, "400"},   {1000, "1k"},   {2000, "2k"},   {4000, "4k"}, {10000, "10k"},
                                      {20000, "20k"}, {40000, "40k"}, {80000, "80k"}, {100000, "100k"}};

bool IsLabelled(double f) {
  for (const LabelEntry& e : kLabelTable)
    if (e.frequency == f) return true;
  return false;
}

}  // namespace

GraphAxis::GraphAxis(int sampleRate) {
  const double rate = sampleRate > 0 ? sampleRate : 44100.0;
  const double nyquist = rate / 2.0;
  highest_ = std::min(rate, 192000.0) / 2.0;
  ppd_ = kGraphColumns / (std::log10(highest_) - std::log10(kLowest));
  reference_ = static_cast<int>(nyquist) < 96000 ? 1000.0 : 4000.0;
  for (int k = 0; k < kResponsePoints; ++k)
    pointX_[static_cast<size_t>(k)] = X(kLowest + (nyquist - kLowest) * k / kResponsePoints);
  for (const LabelEntry& e : kLabelTable) {
    if (e.frequency >= highest_) break;
    labels_.push_back({X(e.frequency), e.text});
  }
  for (double decade = 10.0; decade <= 100000.0; decade *= 10.0)
    for (int step = 1; step <= 9; ++step) {
      const double f = decade * step;
      if (f >= highest_ || f > 100000.0) return;
      grid_.push_back({X(f), f, IsLabelled(f)});
    }
}

int GraphAxis::X(double frequency) const {
  return static_cast<int>((std::log10(frequency) - std::log10(kLowest)) * ppd_ + kGraphLeft);
}

double GraphAxis::FrequencyAt(int x) const {
  x = std::clamp(x, kGraphLeft, kGraphRight);
  return std::pow(10.0, (x - kGraphLeft) / ppd_ + std::log10(kLowest));
}

std::array<int, kGraphColumns> BandColumns(const GraphAxis& axis, const BandView& band,
                                           const std::array<double, kResponsePoints>& responseDb) {
  std::array<int, kGraphColumns> offset{};
  if (!band.on) return offset;
  std::array<int, kGraphColumns> column{};
  const auto px = [&axis](int k) { return std::clamp(axis.PointX(k) - kGraphLeft, 0, kGraphColumns - 1); };
  // A table entry that is not a number (or absurdly large) would overflow the pixel arithmetic.
  const auto py = [&responseDb](int k) {
    const double db = responseDb[static_cast<size_t>(k)];
    return std::isfinite(db) ? static_cast<int>(std::clamp(db, -400.0, 400.0) * kPixelsPerDb) : 0;
  };
  for (int k = 1; k < kResponsePoints; ++k) {
    const int x0 = px(k - 1), x1 = px(k), y0 = py(k - 1), y1 = py(k);
    if (x1 == x0) column[static_cast<size_t>(x0)] = y0;
    for (int t = 0; t < x1 - x0; ++t)
      column[static_cast<size_t>(x0 + t)] = static_cast<int>(y0 + static_cast<double>(y1 - y0) / (x1 - x0) * t);
  }
  const int shift = axis.X(axis.ReferenceFrequency()) - axis.X(std::max(band.frequency, 1.0));
  for (int c = 0; c < kGraphColumns; ++c)
    offset[static_cast<size_t>(c)] = column[static_cast<size_t>(std::clamp(c + shift, 0, kGraphColumns - 1))];
  return offset;
}

std::array<int, 4> HandleRect(const GraphAxis& axis, const BandView& band) {
  int hx = axis.X(std::max(band.frequency, 1.0));
  int hy = kZeroDbY - static_cast<int>(std::clamp(band.gainDb, -100.0, 100.0) * kPixelsPerDb);
  if (hx - 6 < kGraphLeft)
    hx = kGraphLeft + 6;
  else if (hx + 6 > kGraphRight)
    hx = kGraphRight - 6;
  if (hy - 6 < kGraphTop)
    hy = kGraphTop + 6;
  else if (hy + 6 > kGraphBottom)
    hy = kGraphBottom - 6;
  return {hx - 6, hy - 6, hx + 6, hy + 6};
}

double DragFrequency(const GraphAxis& axis, int x) { return axis.FrequencyAt(x); }

double DragGainDb(int y) {
  y = std::clamp(y, kGraphTop, kGraphBottom);
  return static_cast<double>(kGraphBottom - y) / 97.0 * 40.0 - 20.0;
}

}  // namespace reverbb::ui
