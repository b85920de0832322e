// The response graph of the eight-band equaliser's editor as numbers: a
// logarithmic axis from 10 Hz to half the rate (at most 96 kHz) over 626
// columns, the summed band curves slid sideways from the tables placed at
// the reference frequency, the band points and their drag mapping, and the
// analyser's polyline.
#pragma once

#include <cstdint>
#include <vector>

#include "AEightVivaDA.h"
#include "winui/WinTypes.h"

namespace eightband {

constexpr RECT kGraphRect = {36, 48, 662, 251};
constexpr int kGraphColumns = 626;
constexpr int kZeroRow = 148;

struct GraphLabel {
  int x;
  const char* text;
};
struct GraphLine {
  int x;
  int frequency;
};

class EightBandGraph {
 public:
  // The axis for the rate and the analyser's length and bin width.
  void SetSampleRate(float rate, int32_t fftSize, float binWidth);

  int XOf(float hz) const;
  float PixelsPerDecade() const { return pixelsPerDecade_; }
  const std::vector<GraphLabel>& Labels() const { return labels_; }
  const std::vector<GraphLine>& Grid() const { return grid_; }
  int32_t SpectrumLength() const { return static_cast<int32_t>(spectrum_.size()); }

  // The outline row of each column for the bands that are on.
  void Response(const AEightVivaDA& fx, int rows[kGraphColumns]) const;
  // The 15 x 15 square of band 0..7, kept inside the graph.
  RECT PointRect(const AEightVivaDA& fx, int band) const;
  // Frequency and gain (dB) a point dropped at (x, y) stands for.
  float DragFrequency(int x) const;
  float DragGain(int y) const;
  // The analyser's polyline from the effect's magnitudes; copies at most
  // the length this axis was built for.
  std::vector<POINT> SpectrumPoints(AEightVivaDA& fx);

 private:
  float nyquist_ = 22050.0f, maxFreq_ = 22050.0f, minFreq_ = 10.0f, pixelsPerDecade_ = 187.0f;
  int tableX_[1024] = {};
  std::vector<float> binX_;
  std::vector<double> spectrum_;
  std::vector<GraphLabel> labels_;
  std::vector<GraphLine> grid_;
};

}  // namespace eightband
