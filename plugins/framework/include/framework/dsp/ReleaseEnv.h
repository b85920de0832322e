// Smooth endings and beginnings: a tail that carries a sample value down to
// zero over a length, and fades along the rescaled curve 10^x.
#pragma once

#include <cstdint>
#include <vector>

namespace framework {

class CQVTReleaseEnv {
 public:
  // 4 bytes per sample gives the float form, anything else the double form.
  static CQVTReleaseEnv* Create(int32_t bytesPerSample);
  virtual ~CQVTReleaseEnv() = default;

  virtual void Init(int32_t length) = 0;
  // Adds the tail that starts from value to buffer[start .. start + count).
  virtual void ReleaseAdd(double value, void* buffer, int32_t start, int32_t count) = 0;
  virtual void FadeIn(void* buffer, int32_t tableStart, int32_t bufferStart, int32_t count) = 0;
  virtual void FadeOut(void* buffer, int32_t tableStart, int32_t bufferStart, int32_t count) = 0;
  virtual int32_t GetSampleSize() const = 0;
  virtual int32_t GetLength() const = 0;
};

template <class T>
class CQVTReleaseEnvT : public CQVTReleaseEnv {
 public:
  void Init(int32_t length) override;
  void ReleaseAdd(double value, void* buffer, int32_t start, int32_t count) override;
  void FadeIn(void* buffer, int32_t tableStart, int32_t bufferStart, int32_t count) override;
  void FadeOut(void* buffer, int32_t tableStart, int32_t bufferStart, int32_t count) override;
  int32_t GetSampleSize() const override { return static_cast<int32_t>(sizeof(T)); }
  int32_t GetLength() const override { return length_; }
  T TableEntry(int32_t i) const { return table_[static_cast<size_t>(i)]; }

 private:
  T coefficient_ = 0;
  std::vector<T> table_;
  T threshold_ = static_cast<T>(3.0517578125e-05);  // 2^-15
  int32_t length_ = 0;
};

using CQVTReleaseEnvFloat = CQVTReleaseEnvT<float>;
using CQVTReleaseEnvDouble = CQVTReleaseEnvT<double>;

}  // namespace framework
