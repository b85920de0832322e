// The graph area's geometry: the logarithmic frequency axis of the EQ view,
// the EQ curve built from the bands' precomputed response tables, the band
// handles, and the impulse view's time scale and envelope columns. Pure
// arithmetic, so the window only draws what these return.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace impulsereverb::ui {

constexpr int kGraphLeft = 15;
constexpr int kGraphRight = 514;
constexpr int kGraphTop = 44;
constexpr int kGraphBottom = 143;
constexpr int kGraphColumns = 499;
constexpr int kZeroDbY = 93;
constexpr double kPixelsPerDb = 2.475;
constexpr int kResponsePoints = 1024;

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
  // The frequency under column x, x clamped to the axis.
  double FrequencyAt(int x) const;
  double Highest() const { return highest_; }
  double PixelsPerDecade() const { return ppd_; }
  int PointX(int j) const { return pointX_[static_cast<size_t>(j)]; }
  const std::vector<FreqLabel>& Labels() const { return labels_; }
  const std::vector<GridLine>& Grid() const { return grid_; }
  // The response tables are computed at this frequency and moved along the axis.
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

// One band's contribution in pixels per column, from its response table (dB
// at each response point, for a filter at the reference frequency).
std::array<int, kGraphColumns> BandColumns(const GraphAxis& axis, const BandView& band,
                                           const std::array<double, kResponsePoints>& responseDb);

// The handle rectangle (left, top, right, bottom), kept inside the graph.
std::array<int, 4> HandleRect(const GraphAxis& axis, const BandView& band);

// Frequency (Hz) and gain (dB) a handle dragged to the point stands for.
double DragFrequency(const GraphAxis& axis, int x, double minimum, double maximum);
double DragGainDb(int y);

struct TimeMark {
  int labelX;
  std::string text;
  int tick;                // the long tick's x
  std::vector<int> small;  // the four short ticks after it, none after the last
};

// The time scale of an impulse of frames at rate: one mark every half
// second over the full width. An impulse shorter than a millisecond (or none)
// has no scale.
std::vector<TimeMark> TimeScale(uint32_t frames, int sampleRate);

// The top row of the envelope line in each of the 499 columns (143 is none).
std::array<int, kGraphColumns> EnvelopeColumns(const double* envelope, uint32_t frames);

}  // namespace impulsereverb::ui
