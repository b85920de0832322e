#include <cstdio>
#include <cstring>
#include <memory>

#include "impulsereverb/IrDataFile.h"

namespace impulsereverb {

const char* const kImpulseNames[kIrEntryCount] = {
    "Hall 1",  "Hall 2",   "Hall 3",       "Hall 4",       "Hall 5",    "Hall 6",    "Room 1",    "Room 2",
    "Room 3",  "Room 4",   "Studio 1",     "Studio 2",     "Studio 3",  "Small Room 1", "Small Room 2", "Chamber 1",
    "Chamber 2", "Chamber 3", "Plate 1",   "Plate 2",      "Plate 3",   "Ambience 1", "Ambience 2", "Ambience 3"};

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool ReadBe32(std::FILE* f, uint32_t* v) {
  unsigned char b[4];
  if (std::fread(b, 1, 4, f) != 4) return false;
  *v = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
  return true;
}

bool WriteBe32(std::FILE* f, uint32_t v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                              static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
  return std::fwrite(b, 1, 4, f) == 4;
}

// Opens the file and walks to entry index's record; leaves the file at its
// sample rate field. Every stored number is checked against the file.
File OpenEntry(const char* folder, int32_t index, uint32_t* frames) {
  const std::string path = std::string(folder != nullptr ? folder : "") + kIrDataFileName;
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) return nullptr;
  char header[kIrHeaderSize];
  if (std::fread(header, 1, kIrHeaderSize, f.get()) != kIrHeaderSize) return nullptr;
  if (std::memchr(header, 0, kIrHeaderSize) == nullptr || std::strcmp(header, kIrHeader) != 0) return nullptr;
  uint32_t count = 0;
  if (!ReadBe32(f.get(), &count)) return nullptr;
  if (index < 0 || static_cast<uint32_t>(index) >= count) return nullptr;
  if (std::fseek(f.get(), 0, SEEK_END) != 0) return nullptr;
  const long size = std::ftell(f.get());
  const uint64_t tableEnd = 21 + 4 * uint64_t{count};
  if (size < 0 || tableEnd > static_cast<uint64_t>(size)) return nullptr;
  uint32_t offset = 0;
  if (std::fseek(f.get(), 21 + 4 * index, SEEK_SET) != 0 || !ReadBe32(f.get(), &offset)) return nullptr;
  if (offset < tableEnd || uint64_t{offset} + 8 > static_cast<uint64_t>(size)) return nullptr;
  if (std::fseek(f.get(), static_cast<long>(offset), SEEK_SET) != 0 || !ReadBe32(f.get(), frames)) return nullptr;
  if (*frames == 0 || *frames == kIrReadFailed ||
      uint64_t{offset} + 8 + 8 * uint64_t{*frames} > static_cast<uint64_t>(size))
    return nullptr;
  return f;
}

}  // namespace

uint32_t GetIrFrameCount(const char* folder, int32_t index) {
  uint32_t frames = 0;
  return OpenEntry(folder, index, &frames) ? frames : kIrReadFailed;
}

int32_t ReadIrSamples(const char* folder, int32_t index, uint32_t* rate, double* samples) {
  uint32_t frames = 0;
  File f = OpenEntry(folder, index, &frames);
  uint32_t r = 0;
  if (!f || !ReadBe32(f.get(), &r) || r == 0) return 0;
  std::vector<float> raw(2 * static_cast<size_t>(frames));
  if (std::fread(raw.data(), sizeof(float), raw.size(), f.get()) != raw.size()) return 0;
  for (size_t i = 0; i < raw.size(); ++i) samples[i] = raw[i];
  *rate = r;
  return 1;
}

namespace {

struct WavSource {
  uint32_t rate = 0;
  uint16_t bits = 0;
  std::vector<unsigned char> data;
};

uint32_t Le32(const unsigned char* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

bool ReadWav(const std::string& path, WavSource* out) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) return false;
  if (std::fseek(f.get(), 0, SEEK_END) != 0) return false;
  const long fileSize = std::ftell(f.get());
  if (fileSize < 0 || std::fseek(f.get(), 0, SEEK_SET) != 0) return false;
  unsigned char riff[12];
  if (std::fread(riff, 1, 12, f.get()) != 12 || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    return false;
  bool haveFormat = false;
  unsigned char chunk[8];
  while (std::fread(chunk, 1, 8, f.get()) == 8) {
    const uint32_t size = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || std::fread(fmt, 1, 16, f.get()) != 16) return false;
      out->rate = Le32(fmt + 4);
      out->bits = static_cast<uint16_t>(fmt[14] | (fmt[15] << 8));
      haveFormat = true;
      if (std::fseek(f.get(), static_cast<long>(size - 16 + (size & 1)), SEEK_CUR) != 0) return false;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // a size past the end of the file is not trusted with an allocation
      const long at = std::ftell(f.get());
      if (!haveFormat || at < 0 || size > static_cast<uint64_t>(fileSize - at)) return false;
      out->data.resize(size);
      return std::fread(out->data.data(), 1, size, f.get()) == size;
    } else if (std::fseek(f.get(), static_cast<long>(size + (size & 1)), SEEK_CUR) != 0) {
      return false;
    }
  }
  return false;
}

}  // namespace

bool BuildIrDataFile(const char* folder) {
  const std::string base = folder != nullptr ? folder : "";
  File out(std::fopen((base + kIrDataFileName).c_str(), "wb"));
  if (!out) return false;
  if (std::fwrite(kIrHeader, 1, kIrHeaderSize, out.get()) != kIrHeaderSize) return false;
  if (!WriteBe32(out.get(), kIrEntryCount)) return false;
  for (int32_t i = 0; i < kIrEntryCount; ++i)
    if (!WriteBe32(out.get(), 0)) return false;
  for (int32_t i = 0; i < kIrEntryCount; ++i) {
    WavSource wav;
    if (!ReadWav(base + kImpulseNames[i] + ".wav", &wav) || (wav.bits != 16 && wav.bits != 24)) return false;
    const long at = std::ftell(out.get());
    if (at < 0 || std::fseek(out.get(), 21 + 4 * i, SEEK_SET) != 0 || !WriteBe32(out.get(), static_cast<uint32_t>(at)) ||
        std::fseek(out.get(), at, SEEK_SET) != 0)
      return false;
    const size_t width = wav.bits / 8;
    const auto frames = static_cast<uint32_t>(wav.data.size() / (width * 2));
    if (!WriteBe32(out.get(), frames) || !WriteBe32(out.get(), wav.rate)) return false;
    std::vector<float> samples(2 * static_cast<size_t>(frames));
    for (size_t s = 0; s < samples.size(); ++s) {
      const unsigned char* p = wav.data.data() + s * width;
      if (width == 2) {
        samples[s] = static_cast<float>(static_cast<int16_t>(p[0] | (p[1] << 8)) / 32768.0);
      } else {
        int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
        if (v & 0x800000) v -= 0x1000000;
        samples[s] = static_cast<float>(v / 8388608.0);
      }
    }
    if (std::fwrite(samples.data(), sizeof(float), samples.size(), out.get()) != samples.size()) return false;
  }
  return std::fflush(out.get()) == 0;
}

}  // namespace impulsereverb
