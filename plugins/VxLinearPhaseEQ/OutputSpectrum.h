// The analyser of the equaliser's output: a mono copy of the last N output
// frames and, at most once per 200 ms of audio and only when the write
// position wraps, the magnitudes of bins 0..N/2 under a periodic Hann window.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "fft/Fft.h"

namespace eightband {

class OutputSpectrum {
 public:
  OutputSpectrum();
  ~OutputSpectrum();
  OutputSpectrum(const OutputSpectrum&) = delete;
  OutputSpectrum& operator=(const OutputSpectrum&) = delete;

  // N = 2048, 4096 above 44100 Hz, 8192 above 96000 Hz, with its buffers
  // and plan; the write position restarts, the sample counter runs on.
  void SetSampleRate(double rate);
  void Restart() { writeAt_ = 0; }
  // A block of output frames; the number of spectra it completed. The
  // write position wraps before the frame that finds it at the end.
  template <class T>
  int32_t Feed(const T* left, const T* right, int32_t frames, bool enabled) {
    int32_t done = 0;
    for (int32_t i = 0; i < frames;) {
      if (writeAt_ == size_) {
        ++sinceCheck_;
        writeAt_ = 0;
        if (sinceCheck_ >= interval_) {
          sinceCheck_ = 0;
          if (enabled) {
            Compute();
            ++done;
          }
        }
        samples_[writeAt_++] = (static_cast<double>(left[i]) + static_cast<double>(right[i])) * 0.5;
        ++i;
        continue;
      }
      const int32_t run = std::min(frames - i, size_ - writeAt_);
      double* to = samples_.get() + writeAt_;
      for (int32_t k = 0; k < run; ++k)
        to[k] = (static_cast<double>(left[i + k]) + static_cast<double>(right[i + k])) * 0.5;
      writeAt_ += run;
      sinceCheck_ += static_cast<uint32_t>(run);
      i += run;
    }
    return done;
  }

  int32_t Size() const { return size_; }
  float BinWidth() const { return binWidth_; }
  float HalfRate() const { return halfRate_; }
  const double* Magnitudes() const { return magnitude_.get(); }
  int32_t WritePosition() const { return writeAt_; }

 private:
  struct Free {
    void operator()(double* p) const { std::free(p); }
  };
  using Buffer = std::unique_ptr<double[], Free>;
  static Buffer Aligned(int32_t count);
  void Compute();

  int32_t size_ = 0;
  Buffer window_, samples_, work_, twiddle_, magnitude_;  // twiddle_: e^(-2 pi i k / N), k = 0..N/2
  fft::FftPlan* plan_ = nullptr;
  int32_t writeAt_ = 0;
  uint32_t sinceCheck_ = 0;
  uint32_t interval_ = 8820;
  float halfRate_ = 22050.0f, binWidth_ = 44100.0f / 2048.0f;
};

}  // namespace eightband
