// The chorus sample loop: per channel a ring of 2^20 doubles read at a
// position swept by a sine wavetable, a one-pole low-pass in the (negative)
// feedback path, dry/wet mix and gains. Settings arrive as 16.16 fixed point
// and are refused outside their ranges.
#pragma once

#include <cstdint>
#include <vector>

#include "win32/mmreg.h"

namespace chorus {

class ChorusCore {
 public:
  static constexpr int32_t kRingSize = 1 << 20;
  static constexpr int32_t kRingMask = kRingSize - 1;

  ChorusCore();

  int32_t SetInputGain(int32_t db16);
  int32_t SetOutputGain(int32_t db16);
  int32_t SetPreDelay(int32_t ms16);
  int32_t SetDepth(int32_t cents16);
  int32_t SetRate(int32_t hz16);
  int32_t SetFeedback(int32_t v16);
  int32_t SetPhaseSync(int32_t on);
  int32_t SetDry(int32_t v16);
  int32_t SetWet(int32_t v16);
  void SetActive(int32_t active) { active_ = active; }
  // Rebuilds the wavetable and the rings for a 32-bit float format up to 192 kHz.
  int32_t SetFormat(const WAVEFORMATEX& format);
  void Process(const float* const* in, int32_t frames, float* const* out);

  double Depth() const { return depth_; }
  int32_t Centre() const { return centre_; }
  int32_t PreDelaySamples() const { return preDelay_; }
  int32_t TableSize() const { return static_cast<int32_t>(table_.size()); }
  double Increment() const { return increment_; }

 private:
  void UpdateDepth();
  void DesignLoopFilter();
  void UpdatePreDelay();

  double inputGain_ = 1.0;
  double outputGain_ = 1.0;
  double depth_ = 0.0;
  int32_t centre_ = 1;
  int32_t preDelay_ = 0;
  double a0_ = 0.5, a1_ = 0.5, b1_ = 0.0;
  double cutoffHz_ = 5000.0;
  double feedback_ = 0.0;
  double dry_ = 0.5;
  double wet_ = 0.5;
  int32_t active_ = 1;
  int32_t inputDb16_ = 0;
  int32_t outputDb16_ = 0;
  int32_t depth16_ = 6553;
  int32_t rate16_ = 6553;
  int32_t preDelay16_ = 0;
  int32_t phaseSync_ = 0;
  int32_t sampleRate_ = 0;
  int32_t channels_ = 0;
  int32_t bitsPerSample_ = 0;
  int32_t writeIndex_ = 0;
  std::vector<double> ring_[2];
  std::vector<double> table_;
  double phase_ = 0.0;
  double increment_ = 0.0;
  // The previous frame's delayed sample and filter output per channel: the
  // values its ring slots hold, kept in registers for the next frame.
  double lastDelayed_[2] = {0.0, 0.0};
  double lastFiltered_[2] = {0.0, 0.0};
};

}  // namespace chorus
