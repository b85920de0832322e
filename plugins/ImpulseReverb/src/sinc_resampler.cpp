#include <algorithm>
#include <cmath>

#include "impulsereverb/SincResampler.h"

namespace impulsereverb {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

int32_t GetSincZeroCrossings(int32_t rate) {
  switch (rate) {
    case 4000:
    case 8000:
    case 11025: return 160;
    case 22050: return 80;
    case 32000: return 54;
    case 44100:
    case 96000:
    case 192000: return 40;
    default: return 42;
  }
}

uint32_t ResampleBuffer(const double* input, std::vector<double>* output, uint32_t frames, uint32_t inputRate,
                        uint32_t outputRate, int32_t channels) {
  output->clear();
  if (inputRate == 0 || outputRate == 0 || channels < 1 || outputRate > 20ull * inputRate) return 0;
  const int32_t zc = GetSincZeroCrossings(static_cast<int32_t>(outputRate));
  const double e = std::min(1.0, static_cast<double>(outputRate) / inputRate);
  const double n = 2048.0 * zc;
  std::vector<double> table(static_cast<size_t>(zc) * 1024 + 1);
  table[0] = e;
  for (size_t t = 1; t < table.size(); ++t) {
    const double u = n / 2 + static_cast<double>(t);
    const double w = 0.35875 - 0.48829 * std::cos(2 * kPi * u / n) + 0.14128 * std::cos(4 * kPi * u / n) -
                     0.01168 * std::cos(6 * kPi * u / n);
    const double x = kPi * e * static_cast<double>(t) / 1024.0;
    table[t] = e * w * std::sin(x) / x;
  }
  const auto outFrames = static_cast<uint32_t>(static_cast<uint64_t>(outputRate) * frames / inputRate);
  const auto ch = static_cast<size_t>(channels);
  output->assign(static_cast<size_t>(outFrames) * ch, 0.0);
  // The position advances in 16.16 fixed point, as a streaming converter would.
  const auto step = static_cast<uint64_t>(static_cast<double>(inputRate) / outputRate * 65536.0);
  uint64_t position = 0;
  for (uint32_t j = 0; j < outFrames; ++j, position += step) {
    const auto p = static_cast<int64_t>(position >> 16);
    const auto f1024 = static_cast<int64_t>((position & 0xFFFF) >> 6);
    for (int32_t i = 1; i <= zc; ++i) {
      const int64_t frame = p - zc / 2 + i;
      if (frame < 0 || frame >= static_cast<int64_t>(frames)) continue;
      const double w = table[static_cast<size_t>(std::llabs((zc / 2 - i) * int64_t{1024} + f1024))];
      for (size_t c = 0; c < ch; ++c)
        (*output)[j * ch + c] += w * input[static_cast<size_t>(frame) * ch + c];
    }
  }
  if (inputRate < outputRate) {
    const double fc = std::min(std::max(inputRate / 2.0, 20.0), outputRate / 2.0);
    const double w = 2 * kPi * fc / outputRate;
    double a1 = 0.0, b = 0.5;
    if (std::cos(w) != 0.0 && std::fabs(std::cos(w)) > 1e-12) {
      a1 = (1.0 - std::fabs(std::sin(w))) / std::cos(w);
      b = (1.0 - a1) / 2.0;
    }
    for (size_t c = 0; c < ch; ++c) {
      double prevIn = 0.0, prevOut = 0.0;
      for (uint32_t j = 0; j < outFrames; ++j) {
        double& y = (*output)[j * ch + c];
        const double filtered = b * y + b * prevIn + a1 * prevOut;
        prevIn = y;
        prevOut = filtered;
        y = filtered;
      }
    }
  }
  return outFrames;
}

}  // namespace impulsereverb
