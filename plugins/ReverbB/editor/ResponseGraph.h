// The equaliser graph's geometry: the logarithmic frequency axis with its
// labels and grid, each band's curve built from its filter's display table,
// the band handles and the drag laws. Pure arithmetic, so the window only
// draws what these return.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace reverbb::ui {

constexpr int kGraphLeft = 15;
constexpr int kGraphTop = 44;
constexpr int kGraphRight = 513;   // excluded
constexpr int kGraphBottom = 141;  // excluded
constexpr int kGraphColumns = 498;
constexpr int kZeroDbY = 92;
constexpr double kPixelsPerDb = 2.425;
constexpr int kResponsePoints = 1024;
constexpr int kLabelTop = 145;

struct FreqLabel {
  int x;
  const char* text;
};

struct GridLine {
  int x;
  double frequency;
  bool drawn;  // only the labelled frequencies get a line
};

class GraphAxis {
 public:
  explicit GraphAxis(int sampleRate = 44100);

  int X(double frequency) const;
  // The frequency under column x, x held to the graph.
  double FrequencyAt(int x) const;
  double Highest() const { return highest_; }
  int PointX(int k) const { return pointX_[static_cast<std::size_t>(k)]; }
  const std::vector<FreqLabel>& Labels() const { return labels_; }
  const std::vector<GridLine>& Grid() const { return grid_; }
  // The display tables are designed at this frequency and moved along the axis.
  double ReferenceFrequency() const { return reference_; }

 private:
  double highest_ = 22050.0;
  double ppd_ = 1.0;
  double reference_ = 1000.0;
  std::array<int, kResponsePoints> pointX_{};
  std::vector<FreqLabel> labels_;
  std::vector<GridLine> grid_;
};

struct BandView {
  bool on = false;
  double frequency = 1000.0;  // Hz
  double gainDb = 0.0;        // 0 for the two pass filters
};

// One band's offset in pixels per column, from its display table (dB at each
// response point); all zero for a band switched off.
std::array<int, kGraphColumns> BandColumns(const GraphAxis& axis, const BandView& band,
                                           const std::array<double, kResponsePoints>& responseDb);

// The handle rectangle (left, top, right, bottom), kept inside the graph.
std::array<int, 4> HandleRect(const GraphAxis& axis, const BandView& band);

// Frequency (Hz) and gain (dB) a handle dragged to the point stands for.
double DragFrequency(const GraphAxis& axis, int x);
double DragGainDb(int y);

}  // namespace reverbb::ui
