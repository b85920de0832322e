// Small stereo WAV sources and impulse data files for the tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "impulsereverb/IrDataFile.h"

struct WavSpec {
  uint32_t rate = 44100;
  uint16_t bits = 16;
  std::vector<int32_t> samples;  // interleaved stereo, in the width's integer range
};

inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

inline std::vector<uint8_t> WavBytes(const WavSpec& w) {
  const uint32_t width = w.bits / 8u;
  std::vector<uint8_t> b;
  const auto dataSize = static_cast<uint32_t>(w.samples.size() * width);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  Put32(b, 36 + dataSize);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, 2);
  Put32(b, w.rate);
  Put32(b, w.rate * 2 * width);
  Put16(b, 2 * width);
  Put16(b, w.bits);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put32(b, dataSize);
  for (int32_t s : w.samples)
    for (uint32_t k = 0; k < width; ++k) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(s) >> (8 * k)));
  return b;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  return bytes;
}

// Decaying noise of ms milliseconds, 16-bit.
inline WavSpec DecayingNoise(double ms, uint32_t rate, uint32_t seed) {
  WavSpec w;
  w.rate = rate;
  const auto frames = static_cast<size_t>(ms * rate / 1000.0);
  std::mt19937 rng(seed);
  std::normal_distribution<double> n(0.0, 6000.0);
  for (size_t i = 0; i < frames; ++i) {
    const double env = std::exp(-6.9 * static_cast<double>(i) / static_cast<double>(frames));
    for (int c = 0; c < 2; ++c) {
      const double v = std::clamp(n(rng) * env, -32768.0, 32767.0);
      w.samples.push_back(static_cast<int32_t>(v));
    }
  }
  return w;
}

// The tests' impulse set: entry 0 lasts 2000 ms, entry 1 500 ms, entry 2 is
// a single sample of 0.5, the others 100 ms at 44100 or 48000 Hz.
inline bool WriteTestImpulses(const std::string& folder) {
  for (int32_t i = 0; i < impulsereverb::kIrEntryCount; ++i) {
    WavSpec w;
    if (i == 0)
      w = DecayingNoise(2000, 44100, 1);
    else if (i == 1)
      w = DecayingNoise(500, 44100, 2);
    else if (i == 2)
      w.samples = {16384, 16384};
    else
      w = DecayingNoise(100, i % 2 == 0 ? 44100 : 48000, static_cast<uint32_t>(i));
    WriteFile(folder + impulsereverb::kImpulseNames[i] + ".wav", WavBytes(w));
  }
  return impulsereverb::BuildIrDataFile(folder.c_str());
}
