// Two whole-sample delay lines with feedback into their own ring and
// cross-feedback into the other's, shared high-pass and low-pass filters on
// the delayed signals, a pan of each line and a wet/dry mix per output.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/dsp/Biquad.h"

namespace dualdelay {

enum Line : int32_t { kLeft = 0, kRight = 1 };

class DualDelayEngine {
 public:
  DualDelayEngine();

  void SetBlockSize(int32_t n);
  void SetSampleRate(int32_t rate);
  // Rebuilds a line's ring for its delay time, keeping the newest history.
  void ResizeLine(Line line);
  void SetLineActive(Line line, bool on);
  // Zeroes both rings, write positions and output peaks.
  void Clear();
  void DesignHighPass();
  void DesignLowPass();
  void Process(const float* inL, const float* inR, float* outL, float* outR, int32_t n);

  void SetDelayMs(Line line, float ms) { lines_[line].delayMs = ms; }
  float DelayMs(Line line) const { return lines_[line].delayMs; }
  int32_t Length(Line line) const { return static_cast<int32_t>(lines_[line].ring.size()); }
  bool Active(Line line) const { return lines_[line].active; }
  void SetFeedback(Line line, float v) { lines_[line].feedback = v; }
  // kLeft: the left line's signal into the right ring, and the other way round.
  void SetCrossFeed(Line line, float v) { lines_[line].crossFeed = v; }
  void SetWet(Line output, float v) { wet_[output] = v; }
  void SetPan(Line line, float pan);
  void SetHighPassOn(bool on) { hpfOn_ = on; }
  void SetLowPassOn(bool on) { lpfOn_ = on; }
  void SetHighPassHz(float hz) { hpfHz_ = hz; }
  void SetLowPassHz(float hz) { lpfHz_ = hz; }
  float OutputPeak(Line output) const { return peak_[output]; }

 private:
  struct DelayLine {
    std::vector<float> ring;
    int32_t write = 0;
    bool active = true;
    float delayMs = 1.0f;
    float feedback = 0.0f;
    float crossFeed = 0.0f;
    float toLeft = 1.0f;
    float toRight = 0.0f;
  };

  DelayLine lines_[2];
  float wet_[2] = {0.5f, 0.5f};
  float peak_[2] = {0.0f, 0.0f};
  int32_t sampleRate_ = 44100;
  float hpfHz_ = 20.0f;
  float lpfHz_ = 20000.0f;
  bool hpfOn_ = false;
  bool lpfOn_ = false;
  int32_t blockSize_ = 0;
  std::vector<float> work_[2];
  std::vector<float> spare_[2];
  framework::CBiquadFilter highPass_[2];
  framework::CBiquadFilter lowPass_[2];
};

}  // namespace dualdelay
