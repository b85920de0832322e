// What the six-band editor's graph shows, apart from drawing it: the
// logarithmic frequency axis of a sample rate, the combined response curve
// of the bands from their sections' response tables, the handle of each band
// and the mapping of a handle drag back to frequency and gain.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "AMultiVivaDA.h"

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

  SixBandGraph() { Rebuild(44100.0); }

  // Any thread (the effect's setSampleRate): only stored; the UI thread
  // rebuilds the axis on its next idle or paint, so nothing it paints from is
  // reallocated under it.
  void RequestRate(double rate) { pendingRate_.store(rate); }
  // UI thread: true when a requested rate was taken and the axis rebuilt.
  bool TakePendingRate();
  void Rebuild(double rate);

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

 private:
  double rate_ = 0, half_ = 0, top_ = 0, scale_ = 0;
  std::vector<Mark> labels_, grid_;
  std::array<int, 1024> responseX_{};
  std::atomic<double> pendingRate_{0.0};
};
