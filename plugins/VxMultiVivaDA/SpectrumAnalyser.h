// The output spectrum of the six-band equaliser: the last N mono frames,
// a periodic Hann window and the magnitudes of bins 0..N/2, refreshed at most
// once per analysis period when the write index wraps.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "fft/Fft.h"

class SpectrumAnalyser {
 public:
  SpectrumAnalyser();
  ~SpectrumAnalyser();
  SpectrumAnalyser(const SpectrumAnalyser&) = delete;
  SpectrumAnalyser& operator=(const SpectrumAnalyser&) = delete;

  // N for the rate (2048, 4096 above 44100 Hz, 8192 above 96000 Hz), the
  // buffers and plan for it, the period of 200 ms; the sample counter stays.
  void SetSampleRate(double rate);
  // One frame of output; true when it ran an analysis.
  bool Feed(double left, double right) {
    ++sampleCounter_;
    bool analysed = false;
    if (writeIndex_ == size_) {
      writeIndex_ = 0;
      if (sampleCounter_ >= period_) {
        sampleCounter_ = 0;
        if (enabled_ != 0) {
          ++analysisCounter_;
          Analyse();
          analysed = true;
        }
      }
    }
    analysis_[writeIndex_++] = (left + right) * 0.5;
    return analysed;
  }
  // Feed for each of n frames, with the frames between wraps copied in one go.
  template <class T>
  void FeedBlock(const T* left, const T* right, int32_t n) {
    int32_t i = 0;
    while (i < n) {
      if (writeIndex_ == size_) {
        Feed(left[i], right[i]);
        ++i;
        continue;
      }
      const int32_t run = std::min(n - i, size_ - writeIndex_);
      double* to = analysis_.get() + writeIndex_;
      for (int32_t k = 0; k < run; ++k)
        to[k] = (static_cast<double>(left[i + k]) + static_cast<double>(right[i + k])) * 0.5;
      sampleCounter_ += run;
      writeIndex_ += run;
      i += run;
    }
  }
  void Analyse();

  void SetEnabled(int32_t on) { enabled_ = on; }
  int32_t Enabled() const { return enabled_; }
  int32_t Size() const { return size_; }
  float BinWidth() const { return binWidth_; }
  float HalfRate() const { return halfRate_; }
  uint16_t AnalysisCounter() const { return analysisCounter_; }
  const double* Magnitudes() const { return magnitude_.get(); }
  int32_t WriteIndex() const { return writeIndex_; }

 private:
  struct Free {
    void operator()(double* p) const { std::free(p); }
  };
  using Buffer = std::unique_ptr<double[], Free>;
  static Buffer Allocate(int32_t count, bool zeroed);
  void Resize(int32_t n);

  int32_t size_ = 0;
  Buffer window_, analysis_, complex_, magnitude_;
  fft::FftPlan* plan_ = nullptr;
  int32_t writeIndex_ = 0;
  int32_t sampleCounter_ = 0;
  int32_t period_ = 8820;
  float halfRate_ = 22050.0f, binWidth_ = 44100.0f / 2048.0f;
  int32_t enabled_ = 1;
  uint16_t analysisCounter_ = 0xFFFF;
};
