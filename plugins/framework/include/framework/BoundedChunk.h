// Chunks from a host or a file are bounded by the effect's own layout: a
// chunk up to the record (program) or bank size is laid over the current
// contents, so a short one replaces only its length; a larger one is refused.
// Values outside 0..1 (or not numbers) are brought into range, so that no
// setting derived from them leaves its grid.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/EffectShell.h"

namespace framework {

inline int32_t SetBoundedChunk(EffectShell& shell, void* data, int32_t size, bool isPreset) {
  if (data == nullptr || size <= 0) return 0;
  const int32_t full = isPreset ? shell.RecordBytes() : shell.BankBytes();
  if (size > full) return 0;
  std::vector<uint8_t> merged(static_cast<size_t>(full));
  if (size < full) {
    void* current = nullptr;
    if (shell.EffectShell::getChunk(&current, isPreset) != full || current == nullptr) return 0;
    std::memcpy(merged.data(), current, merged.size());
  }
  std::memcpy(merged.data(), data, static_cast<size_t>(size));
  const int32_t floats = shell.Identity().recordFloats;
  for (int32_t at = 0; at + shell.RecordBytes() <= full; at += shell.RecordBytes()) {
    for (int32_t k = 0; k < floats; ++k) {
      uint8_t* slot = merged.data() + at + 4 * k;
      float v = 0.0f;
      std::memcpy(&v, slot, sizeof v);
      if (v >= 0.0f && v <= 1.0f) continue;
      v = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
      std::memcpy(slot, &v, sizeof v);
    }
  }
  return shell.EffectShell::setChunk(merged.data(), full, isPreset);
}

}  // namespace framework
