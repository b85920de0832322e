// Bounded text copies for the fixed-size buffers that cross the dispatcher.
#pragma once

#include <cstddef>
#include <cstring>

namespace vst2 {

// Copies at most capacity - 1 characters and always terminates.
inline void CopyText(char* dst, const char* src, std::size_t capacity) {
  if (dst == nullptr || capacity == 0) return;
  std::size_t n = 0;
  if (src != nullptr) {
    while (n + 1 < capacity && src[n] != '\0') ++n;
    std::memcpy(dst, src, n);
  }
  dst[n] = '\0';
}

}  // namespace vst2
