// What the six-band editor's graph shows, apart from drawing it: the
// logarithmic frequency axis of a sample rate, the combined response curve
// of the bands from their sections' response tables, the handle of each band,
// the mapping of a handle drag back to frequency and gain, and the output
// spectrum as a polyline.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "AMultiVivaDA.h"
#include "winui/WinTypes.h"

class SixBandGraph {
 public:
  static constexpr int kLeft = 35, kTop = 49, kRight = 539, kBottom = 184, kZeroDbY = 116;
  static constexpr int kWidth = kRight - kLeft;  // 504
  static constexpr double kPixelsPerDb = 135.0 / 42.0;

  struct Mark {
    double frequency;
    int x;
  };
  struct Handle {
    int left, top, right, bottom;
  };
  struct DragResult {
    double frequency, gainDb;
  };

  static constexpr int kSpectrumTop = 49;
  static constexpr double kSpectrumPixelsPerDb = 1.125;

  SixBandGraph() { Rebuild(44100.0, 2048, 44100.0 / 2048); }

  // Any thread (the effect's setSampleRate): only stored; the UI thread
  // rebuilds the axis on its next idle, so nothing it paints from is
  // reallocated under it.
  void RequestRate(double rate) { pendingRate_.store(rate); }
  // UI thread: true when a requested rate was taken and the axis rebuilt
  // with the effect's analysis length and bin width.
  bool TakePendingRate(AMultiVivaDA& effect);
  // The axis for a rate, the bins of an analysis of that length and width.
  // A rate too low for the axis to span anything is taken as 44100 Hz.
  void Rebuild(double rate, int32_t fftSize, double binWidth);
  // The axis for the effect's rate, length and bin width as they are now.
  void Rebuild(AMultiVivaDA& effect);

  double X(double frequency) const;
  double Rate() const { return rate_; }
  double TopFrequency() const { return top_; }
  const std::vector<Mark>& Labels() const { return labels_; }
  const std::vector<Mark>& GridLines() const { return grid_; }
  const std::array<int, 1024>& ResponseX() const { return responseX_; }

  // y of the curve at pixels 0..503 for the effect's bands as they are now.
  std::array<int, kWidth> Curve(AMultiVivaDA& effect) const;
  Handle HandleOf(const AMultiVivaDA& effect, int band) const;
  // A drag point to the band's frequency and gain: the same law on every
  // move and on release, the inverse of how handles are drawn.
  DragResult Drag(int x, int y) const;
  // The spectrum polyline from the effect's magnitudes, copied under its
  // lock: one point per pixel column, the highest bin of a column winning.
  const std::vector<POINT>& SpectrumPoints(AMultiVivaDA& effect);
  int32_t BinCount() const { return static_cast<int32_t>(binX_.size()); }

 private:
  double rate_ = 0, half_ = 0, top_ = 0, scale_ = 0;
  std::vector<Mark> labels_, grid_;
  std::array<int, 1024> responseX_{};
  std::vector<float> binX_;
  std::vector<double> spectrum_;
  std::vector<POINT> points_;
  std::atomic<double> pendingRate_{0.0};
};
