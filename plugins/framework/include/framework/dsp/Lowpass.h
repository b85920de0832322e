// A mono or stereo second-order Butterworth high- or low-pass with input and
// output gains in dB and block peak meters; one section per channel.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "win32/mmreg.h"

namespace framework {

class CIIRFilter {
 public:
  // Bilinear transform of the analogue Butterworth pair, with the cut-off
  // pre-warped so that it sits at -3 dB.
  void DesignHighPass();
  void DesignLowPass();
  void Redesign(float samplePeriod, float cutoff, int32_t type, bool clearHistory);
  void ClearHistory();
  void Process(const float* in, float* out, int32_t count);

  float c1 = 0, c2 = 0, b0 = 0, b1 = 0, b2 = 0;  // y = b.x + c1 y1 + c2 y2

 private:
  float samplePeriod_ = 1.0f / 44100.0f;
  float cutoff_ = 20000.0f;
  int32_t type_ = 1;
  float y1_ = 0, y2_ = 0, x1_ = 0, x2_ = 0;
  std::recursive_mutex lock_;
};

struct LpfPeaks {
  float inLeft, inRight, outLeft, outRight;
};

class CQVTLPF {
 public:
  // type 0 high-pass, other low-pass. keepHistoryOnRedesign: the side-chain
  // build keeps the sections' history across cut-off and format changes.
  explicit CQVTLPF(int32_t type, bool keepHistoryOnRedesign = false);
  virtual ~CQVTLPF() = default;

  int32_t SetFormat(const WAVEFORMATEX* format);
  int32_t SetBlockSize(int32_t samples);
  int32_t SetInputGain(int32_t dbFixed);   // dB in 16.16
  int32_t SetOutputGain(int32_t dbFixed);  // dB in 16.16
  int32_t SetFrequency(int32_t hzFixed);   // Hz in 16.16
  int32_t SetType(int32_t type);
  void SetEnabled(int32_t enabled);
  void ClearHistory();
  LpfPeaks GetPeaks();
  int32_t Process(const float* inL, const float* inR, float* outL, float* outR, int32_t count, int32_t* processed);
  std::recursive_mutex& Lock() { return lock_; }
  CIIRFilter* Section(int32_t i) { return i < static_cast<int32_t>(sections_.size()) ? sections_[static_cast<size_t>(i)].get() : nullptr; }

 private:
  void RedesignAll(bool clearHistory);
  void PassThrough(const float* inL, const float* inR, float* outL, float* outR, int32_t count);

  std::recursive_mutex lock_;
  bool keepHistory_;
  int32_t lastBlockLength_ = -1;
  int32_t type_;
  float inputGain_ = 1.0f;
  float outputGain_ = 1.0f;
  int32_t enabled_ = 1;
  float inputGainDb_ = 0.0f;
  float outputGainDb_ = 0.0f;
  float cutoff_ = 20000.0f;
  WAVEFORMATEX format_{};
  std::vector<std::unique_ptr<CIIRFilter>> sections_;
  int32_t blockSize_ = 0;
  std::vector<float> workInL_, workInR_, workOutL_, workOutR_, scratch_;
  LpfPeaks peaks_{0, 0, 0, 0};
};

}  // namespace framework
