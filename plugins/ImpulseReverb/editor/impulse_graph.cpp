#include "ImpulseGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace impulsereverb::ui {

namespace {

constexpr double kLowest = 10.0;

struct LabelEntry {
  double frequency;
  const char* text;
};

constexpr LabelEntry kLabelTable[] = {{10, "10"},     {20, "20"},     {40, "40"},   {100, "100"}, {200, "200"},
                                      {400, "400"},   {1000, "1k"},   {2000, "2k"}, {4000, "4k"}, {10000, "10k"},
                                      {20000, "20k"}, {40000, "40k"}, {80000, "80k"}, {100000, "100k"}};

bool IsLabelled(double f) {
  for (const LabelEntry& e : kLabelTable)
    if (e.frequency == f) return true;
  return false;
}

}  // namespace

GraphAxis::GraphAxis(int sampleRate) {
  const double rate = sampleRate > 0 ? sampleRate : 44100.0;
  const double half = rate / 2.0;
  highest_ = std::min(rate, 192000.0) / 2.0;
  ppd_ = kGraphColumns / (std::log10(highest_) - std::log10(kLowest));
  reference_ = rate >= 192000.0 ? 4000.0 : 1000.0;
  for (int j = 0; j < kResponsePoints; ++j)
    pointX_[static_cast<size_t>(j)] = X(kLowest + (half - kLowest) / kResponsePoints * j);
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
  return std::pow(10.0, std::log10(kLowest) + (x - kGraphLeft) / ppd_);
}

std::array<int, kGraphColumns> BandColumns(const GraphAxis& axis, const BandView& band,
                                           const std::array<double, kResponsePoints>& responseDb) {
  std::array<int, kGraphColumns> value{};
  if (!band.on) return value;
  std::array<int, kGraphColumns> row{};
  const auto px = [&axis](int j) { return std::clamp(axis.PointX(j) - kGraphLeft, 0, kGraphColumns - 1); };
  const auto py = [&responseDb](int j) {
    const double db = responseDb[static_cast<size_t>(j)];
    return std::isfinite(db) ? static_cast<int>(std::clamp(db, -200.0, 200.0) * kPixelsPerDb) : 0;
  };
  for (int j = 1; j < kResponsePoints; ++j) {
    const int x0 = px(j - 1), x1 = px(j), y0 = py(j - 1), y1 = py(j);
    if (x1 == x0) row[static_cast<size_t>(x0)] = y0;
    for (int c = x0; c < x1; ++c)
      row[static_cast<size_t>(c)] =
          static_cast<int>(static_cast<double>(y1 - y0) / (x1 - x0) * (c - x0) + y0);
  }
  const int shift = axis.X(axis.ReferenceFrequency()) - axis.X(std::max(band.frequency, 1.0));
  for (int c = 0; c < kGraphColumns; ++c)
    value[static_cast<size_t>(c)] = row[static_cast<size_t>(std::clamp(c + shift, 0, kGraphColumns - 1))];
  return value;
}

std::array<int, 4> HandleRect(const GraphAxis& axis, const BandView& band) {
  const int u = axis.X(std::max(band.frequency, 1.0));
  const int hx = u < 21 ? 21 : u + 6 > kGraphRight ? 508 : u;
  const int w = kZeroDbY - static_cast<int>(std::clamp(band.gainDb, -100.0, 100.0) * kPixelsPerDb);
  const int hy = w - 6 <= kGraphTop - 1 ? 50 : w + 6 > kGraphBottom ? 137 : w;
  return {hx - 6, hy - 6, hx + 6, hy + 6};
}

double DragFrequency(const GraphAxis& axis, int x, double minimum, double maximum) {
  return std::clamp(axis.FrequencyAt(x), minimum, maximum);
}

double DragGainDb(int y) {
  y = std::clamp(y, kGraphTop, kGraphBottom);
  return static_cast<double>(kGraphBottom - y) / 99.0 * 40.0 - 20.0;
}

std::vector<TimeMark> TimeScale(uint32_t frames, int sampleRate) {
  std::vector<TimeMark> marks;
  if (sampleRate <= 0) return marks;
  const uint64_t ms = static_cast<uint64_t>(frames) * 1000u / static_cast<uint64_t>(sampleRate);
  const int divisions = static_cast<int>((ms + 499u) / 500u);
  // Under a millisecond of impulse there is nothing to divide.
  if (divisions == 0) return marks;
  const double smallStep = static_cast<double>(kGraphColumns / divisions) / 5.0;
  for (int i = 0; i <= divisions; ++i) {
    const bool last = i == divisions;
    const int x = i * kGraphColumns / divisions;
    char text[24];
    std::snprintf(text, sizeof text, last ? "%.1fs" : "%.1f", i * 0.5);
    TimeMark mark{last ? x + 5 : x + 10, text, 0, {}};
    mark.tick = mark.labelX + 5;
    if (!last)
      for (int k = 1; k <= 4; ++k) mark.small.push_back(static_cast<int>(mark.tick + k * smallStep));
    marks.push_back(std::move(mark));
  }
  return marks;
}

std::array<int, kGraphColumns> EnvelopeColumns(const double* envelope, uint32_t frames) {
  std::array<int, kGraphColumns> top;
  top.fill(kGraphBottom);
  if (envelope == nullptr || frames == 0) return top;
  uint32_t next = 0;
  double previous = 0.0;
  for (int c = 0; c < kGraphColumns; ++c) {
    const auto limit = std::min<uint64_t>(frames - 1u, static_cast<uint64_t>(c * static_cast<double>(frames) / 499.0));
    double f = 0.0;
    for (; next <= limit; ++next) f = std::max(f, envelope[next]);
    if (c > 0) f = (f + previous) / 2.0;
    previous = f;
    top[static_cast<size_t>(c)] = static_cast<int>(kGraphBottom - std::clamp(f, 0.0, 1.0) * 99.0);
  }
  return top;
}

}  // namespace impulsereverb::ui
