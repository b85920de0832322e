// The block frame the unlocked dynamics units share: four input channels
// (program left, right, side-chain left, right), a side-chain switch that
// picks the detector pair, one gain per sample on the program pair, and the
// block's input and output meters.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/dsp/CopyChannels.h"

namespace framework {

class KeyedBlock {
 public:
  void SetSideChain(float value) { sideChain_ = static_cast<int32_t>(value); }
  double GetInputPeak() const { return inputPeak_; }
  double GetOutputPeak() const { return outputPeak_; }
  void GetReduction(double* reduction) const { *reduction = 1.0 - currentGain_; }

 protected:
  void ResetMeters() {
    currentGain_ = 1.0;
    inputPeak_ = 0.0;
    outputPeak_ = 0.0;
  }

  // gainOf(a, b, &meter): the gain for detector pair (a, b) and its input-meter value.
  template <class T, class GainOf>
  void RunBlock(T** inputs, T** outputs, int32_t count, int32_t enabled, GainOf gainOf) {
    inputPeak_ = 0.0;
    outputPeak_ = 0.0;
    if (enabled == 0) {
      CopyStereo(inputs, outputs, count);
      return;
    }
    for (int32_t i = 0; i < count; ++i) {
      const double xL = inputs[0][i];
      const double xR = inputs[1][i];
      const double a = sideChain_ != 0 ? static_cast<double>(inputs[2][i]) : xL;
      const double b = sideChain_ != 0 ? static_cast<double>(inputs[3][i]) : xR;
      double meter = 0.0;
      const double gain = gainOf(a, b, &meter);
      currentGain_ = gain;
      inputPeak_ = std::max(inputPeak_, meter);
      const double yL = xL * gain;
      const double yR = xR * gain;
      outputs[0][i] = static_cast<T>(yL);
      outputs[1][i] = static_cast<T>(yR);
      // magnitudes, so that negative half-waves count on the meter too
      outputPeak_ = std::max(outputPeak_, std::max(std::abs(yL), std::abs(yR)));
    }
  }

 private:
  int32_t sideChain_ = 0;
  double currentGain_ = 1.0;
  double inputPeak_ = 0.0;
  double outputPeak_ = 0.0;
};

}  // namespace framework
