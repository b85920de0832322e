// Default bank files: a VST 2 bank in opaque-chunk form ("CcnK" ... "FBCh"),
// integers big-endian, the chunk being the plug-in's whole program array.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

namespace framework {

constexpr int32_t kBankHeaderSize = 160;

// Reads four bytes, most significant first; false when the file ends first.
bool ReadBigEndianInt32(std::FILE* file, int32_t* value);
bool WriteBigEndianInt32(std::FILE* file, int32_t value);

enum class BankRead {
  kNotOpened,   // no such file or unreadable
  kNotChunk,    // does not begin with "CcnK"
  kNotBank,     // "CcnK" but another kind than "FBCh": nothing read
  kForeignId,   // a bank of another plug-in
  kDamaged,     // header cut short, or a chunk of another size than expected
  kLoaded,
};

// Reads the chunk of the bank at path into chunk; only a chunk of exactly
// expectedSize bytes is accepted.
BankRead ReadBankFile(const char* path, int32_t uniqueId, int32_t expectedSize, std::vector<uint8_t>* chunk);

struct BankHeader {
  int32_t uniqueId;
  int32_t pluginVersion;
  int32_t programCount;
};

// Creates or truncates path and writes header and chunk; false on any failure.
bool WriteBankFile(const char* path, const BankHeader& header, const uint8_t* chunk, int32_t size);

}  // namespace framework
