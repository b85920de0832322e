#include "lsp_impulse_peer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <thread>

namespace bench_peers {

namespace {

void PutLittle(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t GetBig(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

void AddBig(std::vector<uint8_t>& b, size_t at, int32_t delta) {
  const uint32_t v = GetBig(b, at) + static_cast<uint32_t>(delta);
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// The peer's parameters: its dry level, and the sources of its two outputs
// (none, file 1 channel 1 or 2, file 2 channel 1 or 2).
constexpr int32_t kDry = 2, kLeftSource = 16, kRightSource = 19;

}  // namespace

bool WriteStereoWav(const std::string& path, const std::vector<float>& left, const std::vector<float>& right,
                    uint32_t rate) {
  const auto frames = static_cast<uint32_t>(std::min(left.size(), right.size()));
  std::vector<uint8_t> b;
  auto tag = [&b](const char* t) { b.insert(b.end(), t, t + 4); };
  tag("RIFF");
  PutLittle(b, 36 + frames * 8, 4);
  tag("WAVE");
  tag("fmt ");
  PutLittle(b, 16, 4);
  PutLittle(b, 3, 2);  // IEEE float
  PutLittle(b, 2, 2);
  PutLittle(b, rate, 4);
  PutLittle(b, rate * 8, 4);
  PutLittle(b, 8, 2);
  PutLittle(b, 32, 2);
  tag("data");
  PutLittle(b, frames * 8, 4);
  for (uint32_t i = 0; i < frames; ++i)
    for (const float v : {left[i], right[i]}) {
      uint32_t bits;
      std::memcpy(&bits, &v, 4);
      PutLittle(b, bits, 4);
    }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  return std::fclose(f) == 0 && ok;
}

bool LoadLspImpulse(AEffect* e, const std::string& path, int32_t block) {
  void* data = nullptr;
  const auto size = e->dispatcher(e, effGetChunk, 0, 0, &data, 0.0f);
  if (size < 160 || data == nullptr || path.size() > 200) return false;
  std::vector<uint8_t> chunk(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  // a bank (CcnK, FBCh) holding one state block (LSPU) of named entries:
  // [0][size][name, NUL][value]; a file name is a NUL-ended string
  const uint8_t empty[] = {0, 6, 'i', 'f', 'n', '0', 0, 0};
  const auto at = std::search(chunk.begin(), chunk.end(), std::begin(empty), std::end(empty));
  const uint8_t magic[] = {'L', 'S', 'P', 'U'};
  const auto state = std::search(chunk.begin(), chunk.end(), std::begin(magic), std::end(magic));
  if (std::memcmp(chunk.data(), "CcnK", 4) != 0 || std::memcmp(chunk.data() + 8, "FBCh", 4) != 0 ||
      at == chunk.end() || state == chunk.end())
    return false;
  const auto delta = static_cast<int32_t>(path.size());
  const auto entry = static_cast<size_t>(at - chunk.begin());
  const auto stateAt = static_cast<size_t>(state - chunk.begin());
  chunk[entry + 1] = static_cast<uint8_t>(6 + delta);
  chunk.insert(chunk.begin() + static_cast<std::ptrdiff_t>(entry + 7), path.begin(), path.end());
  AddBig(chunk, 4, delta);    // the bank's byte size
  AddBig(chunk, 156, delta);  // its chunk's size
  AddBig(chunk, stateAt + 4, delta);
  e->dispatcher(e, effSetChunk, 0, static_cast<intptr_t>(chunk.size()), chunk.data(), 0.0f);
  e->setParameter(e, kLeftSource, 0.25f);
  e->setParameter(e, kRightSource, 0.5f);
  const float dry = e->getParameter(e, kDry);
  e->setParameter(e, kDry, 0.0f);
  // with no dry signal, an impulse comes out only once the file is loaded
  std::vector<float> inL(static_cast<size_t>(block)), inR(inL.size()), outL(inL.size()), outR(inL.size());
  inL[0] = inR[0] = 1.0f;
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};
  bool loaded = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!loaded && std::chrono::steady_clock::now() < until) {
    e->processReplacing(e, in, out, block);
    for (int32_t i = 0; i < block && !loaded; ++i) loaded = std::fabs(outL[static_cast<size_t>(i)]) > 1e-9f;
    if (!loaded) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  e->setParameter(e, kDry, dry);
  return loaded;
}

}  // namespace bench_peers
