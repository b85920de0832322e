// The dB-domain core that the compressors share: the excess of a level over
// the threshold, smoothed by attack and release, scaled by (1/ratio - 1).
#pragma once

#include <algorithm>
#include <cmath>

#include "framework/dsp/Envelope.h"

namespace framework {

// Mean-square level of a stereo pair, smoothed by its own time constant.
class RmsLevel {
 public:
  double Next(double a, double b) {
    const double ms = a * a + b * b + kLevelFloor;
    const bool fresh = state_ == kLevelFloor;  // the first sample after a reset is not pulled to zero
    detector_.Run(ms, &state_);
    return std::sqrt(fresh ? ms : state_);
  }
  void Reset() { state_ = kLevelFloor; }
  EnvelopeDetector& Detector() { return detector_; }
  const EnvelopeDetector& Detector() const { return detector_; }

 private:
  EnvelopeDetector detector_{5.0, 44100.0};
  double state_ = kLevelFloor;
};

template <class Lock>
class CompGainComputer : public AttRelEnvelopeT<Lock> {
 public:
  CompGainComputer() : AttRelEnvelopeT<Lock>(10.0, 100.0, 44100.0) {
    this->SetAttack(0.0);
    this->SetRelease(10.0);
  }

  virtual void SetThreshold(double db) {
    std::lock_guard<Lock> hold(this->lock_);
    threshold_ = db;
  }
  virtual void SetRatio(double ratio) {
    std::lock_guard<Lock> hold(this->lock_);
    ratio_ = ratio;
  }
  virtual double GetThreshold() const { return threshold_; }
  virtual double GetRatio() const { return ratio_; }
  virtual void InitRun() {
    std::lock_guard<Lock> hold(this->lock_);
    state_ = kLevelFloor;
  }

 protected:
  // One sample: the gain for detector level `level` and program peak `programPeak`.
  double GainStep(double level, double programPeak, bool sideChainMode, bool autoThreshold) {
    double over = std::log(level + kLevelFloor) * kLnToDb - threshold_;
    if (over < 0.0) over = 0.0;
    // the side-chain band must reach a quarter of the program peak first
    if (sideChainMode && 4.0 * (level + kLevelFloor) < programPeak) over = 0.0;
    double target = over + kLevelFloor;
    if (autoThreshold && target > state_) target = 20.0;
    this->Run(target, &state_);
    return std::exp((1.0 / ratio_ - 1.0) * (state_ - kLevelFloor) * kDbToLn);
  }

  double threshold_ = 0.0;
  double ratio_ = 1.0;
  double state_ = kLevelFloor;
};

}  // namespace framework
