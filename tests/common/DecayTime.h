// The decay time of a stereo impulse response, for the reverbs' tests.
#pragma once

#include <cmath>
#include <vector>

// The backward-integrated energy fitted by least squares from -5 dB down to
// lowestDb, extended to a 60 dB fall; -1 when fewer than two points fall in that range.
template <typename Sample>
double Rt60(const std::vector<Sample>& l, const std::vector<Sample>& r, double rate, double lowestDb = -25.0) {
  const size_t n = l.size();
  std::vector<double> tail(n + 1, 0.0);
  for (size_t i = n; i-- > 0;) tail[i] = tail[i + 1] + double{l[i]} * l[i] + double{r[i]} * r[i];
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  int count = 0;
  for (size_t i = 0; i < n; ++i) {
    const double db = 10.0 * std::log10(tail[i] / tail[0]);
    if (db > -5.0 || db < lowestDb) continue;
    const double t = static_cast<double>(i) / rate;
    sx += t;
    sy += db;
    sxx += t * t;
    sxy += t * db;
    ++count;
  }
  if (count < 2) return -1.0;
  const double slope = (count * sxy - sx * sy) / (count * sxx - sx * sx);
  return -60.0 / slope;
}
