// Output and input gains are linear factors shown as levels at 6 dB per
// doubling; the DSP turns a level back into a factor with 10^(dB/20).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace framework {

inline double GainToLevel(double gain, double topDb) {
  return std::clamp(6.0 * std::log(gain) / std::log(2.0), -100.0, topDb);
}

inline double LevelToGain(double db, double maxGain) { return std::clamp(std::pow(2.0, db / 6.0), 0.001, maxGain); }

inline float LevelToFactor(double db) { return static_cast<float>(std::pow(10.0, db / 20.0)); }

// A real value as the 16.16 fixed-point integer the DSP units take; values
// from damaged chunks saturate, and what is not a number gives 0.
inline int32_t ToFixed(double real) {
  if (std::isnan(real)) return 0;
  return static_cast<int32_t>(std::clamp(real * 65536.0, -2147483648.0, 2147483647.0));
}

// The whole step of a stepped row, within 0..top; what is not a number gives 0.
inline int32_t StepOf(double real, int32_t top) {
  if (std::isnan(real)) return 0;
  return static_cast<int32_t>(std::clamp(real, 0.0, static_cast<double>(top)));
}

// "%.1f" of a level, with "-0.0" shown as "0.0".
inline void FormatLevel(char* out, size_t size, double db) {
  std::snprintf(out, size, "%.1f", db);
  if (std::strcmp(out, "-0.0") == 0) std::snprintf(out, size, "0.0");
}

}  // namespace framework
