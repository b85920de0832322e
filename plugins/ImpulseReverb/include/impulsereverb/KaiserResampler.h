// A Kaiser-windowed sinc resampler with eight table phases per input frame
// and linear interpolation between them: the engine's time scaler.
#pragma once

#include <cstdint>
#include <vector>

namespace impulsereverb {

struct ResampleSettings {
  int32_t channels = 2;
  double step = 1.0;  // input frames per output frame
  bool lastChunk = false;
  float gain = 1.0f;
  bool clipped = false;  // set when an output exceeds 1.0
};

class CKaiserResampler {
 public:
  // ratio: the step; attenuation in dB; width: transition width as a
  // fraction of the Nyquist band. Returns D, the history frames the caller
  // keeps in front of each chunk.
  int32_t Init(double ratio, int32_t attenuationDb, double width);
  // input: interleaved stereo with D history frames before the pointer (and,
  // for the last chunk, d zero frames after it). Returns outputs written.
  int32_t Process(double* outL, double* outR, const double* input, int32_t count, ResampleSettings* s,
                  int32_t resample);

  int32_t Taps() const { return taps_; }
  double Beta() const { return beta_; }

 private:
  std::vector<float> table_;
  double phase_ = 0.0;
  int32_t taps_ = 0;
  int32_t length_ = 0;  // D
  int32_t half_ = 0;    // d
  double beta_ = 0.0;
};

// Stretches a stereo impulse in time by scale (about scale times as many
// frames), in chunks of at most 512 frames; an empty result on failure.
void TimeScaleImpulse(const std::vector<double>& left, const std::vector<double>& right, float scale,
                      std::vector<double>* outLeft, std::vector<double>* outRight);

}  // namespace impulsereverb
