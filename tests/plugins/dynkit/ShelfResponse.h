// The complex response of the crossovers' shelving sections, computed from
// the analogue prototype's bilinear form, to check the bands against.
#pragma once

#include <cmath>
#include <complex>

inline std::complex<double> ShelfResponse(bool high, double f0, double f, double rate, double gainDb = -12.0) {
  const double a = std::pow(10.0, gainDb / 40.0);
  const double w0 = 2 * M_PI * std::min(f0, 0.475 * rate) / rate, c = std::cos(w0), s = std::sin(w0);
  const double r = std::sqrt(a) * s;
  double b0, b1, b2, a0, a1, a2;
  if (high) {
    b0 = a * ((a + 1) + (a - 1) * c + r);
    b1 = -2 * a * ((a - 1) + (a + 1) * c);
    b2 = a * ((a + 1) + (a - 1) * c - r);
    a0 = (a + 1) - (a - 1) * c + r;
    a1 = 2 * ((a - 1) - (a + 1) * c);
    a2 = (a + 1) - (a - 1) * c - r;
  } else {
    b0 = a * ((a + 1) - (a - 1) * c + r);
    b1 = 2 * a * ((a - 1) - (a + 1) * c);
    b2 = a * ((a + 1) - (a - 1) * c - r);
    a0 = (a + 1) + (a - 1) * c + r;
    a1 = -2 * ((a - 1) + (a + 1) * c);
    a2 = (a + 1) + (a - 1) * c - r;
  }
  const std::complex<double> z1 = std::polar(1.0, -2 * M_PI * f / rate), z2 = z1 * z1;
  return (b0 + b1 * z1 + b2 * z2) / (a0 + a1 * z1 + a2 * z2);
}
