// A zeroed, 32-byte aligned array of doubles: the engine's buffers are read
// with four-wide vector loads and handed to the FFT in place.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace impulsereverb {

class AlignedBuffer {
 public:
  AlignedBuffer() = default;
  ~AlignedBuffer() { std::free(data_); }
  AlignedBuffer(const AlignedBuffer&) = delete;
  AlignedBuffer& operator=(const AlignedBuffer&) = delete;

  // Reallocates to n zeroed values; false when memory ran out (then empty).
  bool Assign(size_t n) {
    Release();
    if (n == 0) return true;
    const size_t bytes = (n * sizeof(double) + 31) / 32 * 32;
    data_ = static_cast<double*>(std::aligned_alloc(32, bytes));
    if (data_ == nullptr) return false;
    size_ = n;
    Zero();
    return true;
  }
  void Release() {
    std::free(data_);
    data_ = nullptr;
    size_ = 0;
  }
  void Zero() {
    if (data_ != nullptr) std::memset(data_, 0, size_ * sizeof(double));
  }
  double* data() { return data_; }
  const double* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  double* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace impulsereverb
