// Lowers the sample rate by holding (or ramping across) every
// SampleDivide-th sample of a 64-frame delay line, then truncates each
// output to BitWidth bits.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>

class BitReduceUnit {
 public:
  static constexpr int32_t kLineLength = 64;

  explicit BitReduceUnit(std::recursive_mutex& lock) : lock_(lock) {}

  void Process(const float* inL, const float* inR, float* outL, float* outR, int32_t frames);
  void SetSampleDivide(int32_t divide);
  void SetBitWidth(int32_t bits);
  void SetEnabled(int32_t on);
  void SetMode(int32_t mode);
  void SetMono(int32_t mono);
  void SetInputGain(float g);
  void SetOutputGain(float g);
  void ClearHold();
  // The hold state and the delay lines' fill: the next 64 enabled frames are silent.
  void Reset();
  int32_t Scale() const { return scale_; }

  struct Peaks {
    float inL, inR, outL, outR;
  };
  Peaks GetPeaks();

 private:
  static constexpr int32_t kPiece = 256;
  void ProcessFilled(const float* inL, const float* inR, float* outL, float* outR, int32_t n);
  // Appends while the lines fill, else moves them on one place; true when moved.
  bool Push(float l, float r);
  float Line(int32_t ch, int32_t position) const { return line_[ch][static_cast<size_t>((head_ + position) & 63)]; }
  void Advance() {
    if (++counter_ >= divide_) counter_ = 0;
  }

  std::recursive_mutex& lock_;
  int32_t scale_ = 32768;
  int32_t counter_ = 0;
  int32_t divide_ = 1;
  float start_[2] = {0, 0};
  float end_[2] = {0, 0};
  float outputGain_ = 1.0f;
  float inputGain_ = 1.0f;
  int32_t enabled_ = 1;
  int32_t mode_ = 0;
  int32_t mono_ = 0;
  int32_t fill_ = 0;
  int32_t head_ = 0;  // ring index of line position 0
  std::array<std::array<float, kLineLength>, 2> line_{};
  Peaks peaks_{0, 0, 0, 0};
  std::array<std::array<float, kLineLength + kPiece>, 2> history_{};
};
