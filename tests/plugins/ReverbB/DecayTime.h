// The decay time of a stereo impulse response, for the reverbs' tests.
#pragma once

#include <cmath>
#include <vector>

// Decay time from the backward-integrated energy, fitted between -5 and -25 dB.
inline double Rt60(const std::vector<double>& l, const std::vector<double>& r, double rate) {
  const size_t n = l.size();
  std::vector<double> tail(n + 1, 0.0);
  for (size_t i = n; i-- > 0;) tail[i] = tail[i + 1] + l[i] * l[i] + r[i] * r[i];
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  int count = 0;
  for (size_t i = 0; i < n; ++i) {
    const double db = 10.0 * std::log10(tail[i] / tail[0]);
    if (db > -5.0 || db < -25.0) continue;
    const double t = static_cast<double>(i) / rate;
    sx += t;
    sy += db;
    sxx += t * t;
    sxy += t * db;
    ++count;
  }
  const double slope = (count * sxy - sx * sy) / (count * sxx - sx * sx);
  return -60.0 / slope;
}

