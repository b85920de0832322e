#pragma once

#include <cstdint>
#include <cstring>

namespace framework {

// The disabled path of the units: outputs become the inputs unless they are them.
template <class T>
void CopyStereo(T* const* inputs, T* const* outputs, int32_t count) {
  if (count <= 0) return;
  for (int c = 0; c < 2; ++c)
    if (outputs[c] != inputs[c]) std::memmove(outputs[c], inputs[c], static_cast<size_t>(count) * sizeof(T));
}

}  // namespace framework
