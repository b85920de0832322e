#include <algorithm>
#include <cmath>
#include <cstring>

#include "impulsereverb/ImpulseReverbEffect.h"

namespace impulsereverb {

template <class T>
void AImpulseReverb::Process(T** inputs, T** outputs, int32_t frames, bool checkFailure) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  if (frames <= 0) return;
  if (params_[kOnOff].value != 1.0f || (checkFailure && irFailed_)) {
    for (int32_t c = 0; c < 2; ++c)
      if (inputs[c] != outputs[c]) std::memmove(outputs[c], inputs[c], sizeof(T) * static_cast<size_t>(frames));
    return;
  }
  // A block longer than the last block size grows the buffers rather than overrun them.
  if (static_cast<size_t>(frames) > work_[0].size())
    for (std::vector<double>& w : work_) w.assign(static_cast<size_t>(frames), 0.0);
  double* wl = work_[0].data();
  double* wr = work_[1].data();
  double* cl = work_[2].data();
  double* cr = work_[3].data();
  const double gIn = inputGain_.GetDisplayValue();
  float peak[4] = {};
  for (int32_t c = 0; c < 2; ++c) {
    double* w = c == 0 ? wl : wr;
    for (int32_t i = 0; i < frames; ++i) {
      const T in = static_cast<T>(inputs[c][i] * gIn);
      inputs[c][i] = in;  // the gained input is the dry signal of the mix
      peak[c] = std::max(peak[c], static_cast<float>(std::fabs(in)));
      w[i] = in;
    }
  }
  engine_.Process(wl, wr, cl, cr, frames);
  const double* delayIn[2] = {cl, cr};
  double* delayOut[2] = {wl, wr};
  preDelay_.Process(delayIn, delayOut, frames);
  double* src[2] = {wl, wr};
  double* dst[2] = {cl, cr};
  for (int32_t band = 0; band < 5; ++band) {
    const bool on = params_[9 + band].GetIntValue() != 0;
    for (int32_t c = 0; c < 2; ++c) {
      if (on)
        eq_[band][c].ProcessDouble(src[c], dst[c], frames);
      else
        std::memcpy(dst[c], src[c], sizeof(double) * static_cast<size_t>(frames));
    }
    std::swap(src[0], dst[0]);
    std::swap(src[1], dst[1]);
  }
  // after five swaps the last band's output lies in src
  const double gOut = outputGain_.GetDisplayValue();
  const double wet = params_[kBalance].value;
  const double dry = 1.0 - wet;
  for (int32_t c = 0; c < 2; ++c) {
    for (int32_t i = 0; i < frames; ++i) {
      T out;
      if constexpr (sizeof(T) == sizeof(float)) {
        out = static_cast<T>(static_cast<T>(wet * src[c][i] + dry * inputs[c][i]) * static_cast<float>(gOut));
      } else {
        out = (wet * src[c][i] + dry * inputs[c][i]) * gOut;
      }
      outputs[c][i] = out;
      peak[2 + c] = std::max(peak[2 + c], static_cast<float>(std::fabs(out)));
    }
  }
  std::copy(peak, peak + 4, peaks_);
  blockCounter_.fetch_add(1, std::memory_order_relaxed);
}

void AImpulseReverb::processReplacing(float** inputs, float** outputs, int32_t frames) {
  Process(inputs, outputs, frames, false);
}

void AImpulseReverb::processDoubleReplacing(double** inputs, double** outputs, int32_t frames) {
  Process(inputs, outputs, frames, true);
}

}  // namespace impulsereverb
