// Chunks from a host or a file are bounded by the effect's own layout: a
// chunk up to the record (program) or bank size is laid over the current
// contents, so a short one replaces only its length; a larger one is refused.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/EffectShell.h"

namespace framework {

inline int32_t SetBoundedChunk(EffectShell& shell, void* data, int32_t size, bool isPreset) {
  if (data == nullptr || size <= 0) return 0;
  const int32_t full = isPreset ? shell.RecordBytes() : shell.BankBytes();
  if (size > full) return 0;
  if (size == full) return shell.EffectShell::setChunk(data, size, isPreset);
  void* current = nullptr;
  if (shell.EffectShell::getChunk(&current, isPreset) != full || current == nullptr) return 0;
  std::vector<uint8_t> merged(static_cast<uint8_t*>(current), static_cast<uint8_t*>(current) + full);
  std::memcpy(merged.data(), data, static_cast<size_t>(size));
  return shell.EffectShell::setChunk(merged.data(), full, isPreset);
}

}  // namespace framework
