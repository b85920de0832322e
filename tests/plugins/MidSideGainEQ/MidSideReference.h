// An independent statement of the mid/side equaliser's band designs (the
// windowed-sinc shelves and peak with a Kaiser window) and their closed-form
// magnitude, for the tests to hold the plug-in against.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace msref {

inline double I0(double x) {
  double s = 1, t = 1;
  for (int k = 1; k <= 20; ++k) {
    t *= x / 2 / k;
    s += t * t;
  }
  return s;
}

inline int Taps(double width, double fs) {
  int n = static_cast<int>(std::ceil(36.05 / (14.36 * width / fs))) + 1;
  return n % 2 == 0 ? n + 1 : n;
}

inline double Window(int i, int taps) {
  const double beta = 0.5842 * std::pow(23.0, 0.4) + 0.07886 * 23.0;
  const double r = double(i) / (taps / 2);
  return I0(beta * std::sqrt(std::max(0.0, 1 - r * r))) / I0(beta);
}

// Ideal low-pass at normalised f, windowed for `taps`, laid into a filter of `length` taps.
inline std::vector<double> LowPass(double f, int taps, int length) {
  std::vector<double> h(size_t(length), 0.0);
  const int m = length / 2;
  h[size_t(m)] = 2 * f;
  for (int i = 1; i <= taps / 2; ++i) h[size_t(m + i)] = h[size_t(m - i)] = Window(i, taps) * std::sin(2 * M_PI * i * f) / (M_PI * i);
  return h;
}

inline double Gain(double db) { return std::pow(2.0, db / 6.0); }

// kind 0 low shelf, 1 peak, 2 high shelf; minWidth the band's least transition.
inline std::vector<double> Design(int kind, double hz, double db, double minWidth, double fs) {
  const double g = Gain(db);
  if (kind != 1) {
    const int n = Taps(std::max(2 * hz, minWidth), fs);
    std::vector<double> h = LowPass(hz / fs, n, n);
    for (int i = 0; i < n; ++i) {
      const double unit = i == n / 2 ? 1.0 : 0.0;
      h[size_t(i)] = kind == 0 ? unit + (g - 1) * h[size_t(i)] : g * unit + (1 - g) * h[size_t(i)];
    }
    return h;
  }
  double wLow = std::max(hz - 10, minWidth);
  const double fLow = std::max(hz - std::trunc(wLow / 2), 10.0) / fs;
  const int n1 = Taps(wLow, fs);
  double wHigh = std::trunc(hz * hz / std::max(hz - wLow, 10.0) - hz);
  if (wHigh > fs / 2) wHigh = std::max(std::trunc(std::trunc(fs / 2) - hz), wLow);
  wHigh = std::max(wHigh, minWidth);
  const double fHigh = std::min(std::trunc(wHigh / 2) + hz, fs / 2) / fs;
  const int n2 = Taps(wHigh, fs);
  std::vector<double> lp = LowPass(fLow, n1, n1), hp = LowPass(fHigh, n2, n1);
  std::vector<double> h(static_cast<size_t>(n1));
  for (int i = 0; i < n1; ++i) {
    const double unit = i == n1 / 2 ? 1.0 : 0.0;
    const double stop = lp[size_t(i)] + unit - hp[size_t(i)];
    h[size_t(i)] = g * (unit - stop) + stop;
  }
  return h;
}

// |H(f)| in dB of a filter.
inline double MagnitudeDb(const std::vector<double>& h, double f, double fs) {
  std::complex<double> sum = 0;
  for (size_t k = 0; k < h.size(); ++k) sum += h[k] * std::polar(1.0, -2 * M_PI * f * double(k) / fs);
  return 20 * std::log10(std::abs(sum));
}

template <class T>
double MagnitudeDbOf(const std::vector<T>& h, double f, double fs) {
  return MagnitudeDb(std::vector<double>(h.begin(), h.end()), f, fs);
}

}  // namespace msref
