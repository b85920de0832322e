#include <memory>

#include "framework/BankFile.h"
#include "vst2/aeffect.h"

namespace framework {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

constexpr int32_t kChunkMagic = vst2::FourCC('C', 'c', 'n', 'K');
constexpr int32_t kBankMagic = vst2::FourCC('F', 'B', 'C', 'h');
constexpr int kReservedBytes = 128;

}  // namespace

bool ReadBigEndianInt32(std::FILE* file, int32_t* value) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    const int c = std::fgetc(file);
    if (c == EOF) return false;
    v = (v << 8) | static_cast<uint32_t>(c);
  }
  *value = static_cast<int32_t>(v);
  return true;
}

bool WriteBigEndianInt32(std::FILE* file, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int shift = 24; shift >= 0; shift -= 8)
    if (std::fputc(static_cast<int>((v >> shift) & 0xFF), file) == EOF) return false;
  return true;
}

BankRead ReadBankFile(const char* path, int32_t uniqueId, int32_t expectedSize, std::vector<uint8_t>* chunk) {
  File file(std::fopen(path, "rb"));
  if (!file) return BankRead::kNotOpened;
  int32_t magic = 0;
  if (!ReadBigEndianInt32(file.get(), &magic) || magic != kChunkMagic) return BankRead::kNotChunk;
  int32_t byteSize = 0;
  int32_t bankMagic = 0;
  if (!ReadBigEndianInt32(file.get(), &byteSize) || !ReadBigEndianInt32(file.get(), &bankMagic))
    return BankRead::kDamaged;
  if (bankMagic != kBankMagic) return BankRead::kNotBank;
  int32_t version = 0;
  int32_t id = 0;
  if (!ReadBigEndianInt32(file.get(), &version) || !ReadBigEndianInt32(file.get(), &id)) return BankRead::kDamaged;
  if (id != uniqueId) return BankRead::kForeignId;
  int32_t pluginVersion = 0;
  int32_t programs = 0;
  int32_t size = 0;
  if (!ReadBigEndianInt32(file.get(), &pluginVersion) || !ReadBigEndianInt32(file.get(), &programs) ||
      std::fseek(file.get(), kReservedBytes, SEEK_CUR) != 0 || !ReadBigEndianInt32(file.get(), &size))
    return BankRead::kDamaged;
  if (size != expectedSize || size < 0) return BankRead::kDamaged;
  std::vector<uint8_t> data(static_cast<size_t>(size));
  if (size > 0 && std::fread(data.data(), 1, data.size(), file.get()) != data.size()) return BankRead::kDamaged;
  *chunk = std::move(data);
  return BankRead::kLoaded;
}

bool WriteBankFile(const char* path, const BankHeader& header, const uint8_t* chunk, int32_t size) {
  File file(std::fopen(path, "wb"));
  if (!file) return false;
  bool ok = WriteBigEndianInt32(file.get(), kChunkMagic) && WriteBigEndianInt32(file.get(), 0) &&
            WriteBigEndianInt32(file.get(), kBankMagic) && WriteBigEndianInt32(file.get(), 1) &&
            WriteBigEndianInt32(file.get(), header.uniqueId) && WriteBigEndianInt32(file.get(), header.pluginVersion) &&
            WriteBigEndianInt32(file.get(), header.programCount);
  for (int i = 0; ok && i < kReservedBytes; ++i) ok = std::fputc(0, file.get()) != EOF;
  ok = ok && WriteBigEndianInt32(file.get(), size) &&
       (size == 0 || std::fwrite(chunk, 1, static_cast<size_t>(size), file.get()) == static_cast<size_t>(size));
  return std::fclose(file.release()) == 0 && ok;
}

}  // namespace framework
