#include "FirDesign.h"

#include <algorithm>
#include <cmath>

namespace midside {
namespace {

double BesselI0(double x) {
  double sum = 1.0, term = 1.0;
  for (int k = 1; k <= 20; ++k) {
    term *= (x / 2.0) / k;
    sum += term * term;
  }
  return sum;
}

int32_t MakeOdd(int32_t n) { return (n % 2 == 0) ? n + 1 : n; }

// sin(2 pi i f) / (pi i)
double Sinc(int32_t i, double f) { return std::sin(2.0 * M_PI * i * f) / (M_PI * i); }

// Adds the low-pass at f with its own window to h around its centre.
void AddLowPass(std::vector<double>& h, double f, const std::vector<double>& w) {
  const auto m = static_cast<int32_t>(h.size() / 2);
  const auto reach = std::min(m, static_cast<int32_t>(w.size()) - 1);
  h[static_cast<size_t>(m)] += 2.0 * f;
  for (int32_t i = 1; i <= reach; ++i) {
    const double v = w[static_cast<size_t>(i)] * Sinc(i, f);
    h[static_cast<size_t>(m + i)] += v;
    h[static_cast<size_t>(m - i)] += v;
  }
}

void AddHighPass(std::vector<double>& h, double f, const std::vector<double>& w) {
  const auto m = static_cast<int32_t>(h.size() / 2);
  const auto reach = std::min(m, static_cast<int32_t>(w.size()) - 1);
  h[static_cast<size_t>(m)] += 1.0 - 2.0 * f;
  for (int32_t i = 1; i <= reach; ++i) {
    const double v = -w[static_cast<size_t>(i)] * Sinc(i, f);
    h[static_cast<size_t>(m + i)] += v;
    h[static_cast<size_t>(m - i)] += v;
  }
}

// Taps as float, the way the band stores them.
void RoundToFloat(std::vector<double>& h) {
  for (double& v : h) v = static_cast<float>(v);
}

FirDesignResult Shelf(bool low, double freqHz, double gainDb, double widthDivisor, double minWidthHz,
                      double sampleRate) {
  FirDesignResult r;
  r.transitionWidthHz = std::max(std::trunc(ShelfWidthHz(freqHz, widthDivisor)), std::trunc(minWidthHz));
  const int32_t n = EstimateTapCount(r.transitionWidthHz, sampleRate);
  const double g = BandGain(gainDb), f = freqHz / sampleRate;
  const std::vector<double> w = KaiserHalfWindow(n, KaiserBeta(kStopBandDb));
  std::vector<double> lp(static_cast<size_t>(n), 0.0);
  AddLowPass(lp, f, w);
  r.taps.assign(static_cast<size_t>(n), 0.0);
  const auto m = static_cast<size_t>(n / 2);
  for (size_t i = 0; i < r.taps.size(); ++i) {
    const double impulse = i == m ? 1.0 : 0.0;
    // low: 1 + (g - 1) LP; high: g + (1 - g) LP
    r.taps[i] = low ? impulse + (g - 1.0) * lp[i] : g * impulse + (1.0 - g) * lp[i];
  }
  RoundToFloat(r.taps);
  return r;
}

}  // namespace

double KaiserBeta(double a) { return 0.5842 * std::pow(a - 21.0, 0.4) + 0.07886 * (a - 21.0); }

int32_t EstimateTapCount(double widthHz, double sampleRate, double a) {
  const double ratio = widthHz / sampleRate;
  const double n = a > 21.0 ? std::ceil((a - 7.95) / (14.36 * ratio)) + 1.0 : std::ceil(0.9222 / ratio + 1.0);
  return MakeOdd(static_cast<int32_t>(n));
}

std::vector<double> KaiserHalfWindow(int32_t taps, double beta) {
  const int32_t m = taps / 2;
  std::vector<double> w(static_cast<size_t>(m + 1), 1.0);
  const double norm = BesselI0(beta);
  for (int32_t i = 1; i <= m; ++i) {
    const double r = static_cast<double>(i) / m;
    w[static_cast<size_t>(i)] = BesselI0(beta * std::sqrt(std::max(0.0, 1.0 - r * r))) / norm;
  }
  return w;
}

double BandGain(double gainDb) { return std::pow(2.0, gainDb / 6.0); }

double ShelfWidthHz(double freqHz, double widthDivisor) { return freqHz / (widthDivisor / 2.0); }

FirDesignResult DesignLowShelfFir(double freqHz, double gainDb, double widthDivisor, double minWidthHz,
                                  double sampleRate) {
  return Shelf(true, freqHz, gainDb, widthDivisor, minWidthHz, sampleRate);
}

FirDesignResult DesignHighShelfFir(double freqHz, double gainDb, double widthDivisor, double minWidthHz,
                                   double sampleRate) {
  return Shelf(false, freqHz, gainDb, widthDivisor, minWidthHz, sampleRate);
}

FirDesignResult DesignPeakFir(double freqHz, double gainDb, double widthDivisor, double minWidthHz,
                              double sampleRate) {
  const double minWidth = std::trunc(minWidthHz), nyquist = sampleRate / 2.0;
  double wLow = std::trunc(freqHz / widthDivisor);
  if (freqHz - wLow < 10.0) wLow = std::trunc(freqHz - 10.0);
  if (wLow < minWidthHz) wLow = minWidth;
  const double fLow = std::max(freqHz - std::trunc(wLow / 2.0), 10.0) / sampleRate;

  FirDesignResult r;
  r.transitionWidthHz = std::max(wLow, minWidth);
  const int32_t n1 = EstimateTapCount(r.transitionWidthHz, sampleRate);
  const double d = std::max(freqHz - r.transitionWidthHz, 10.0);
  double wHigh = std::trunc((1.0 / (d / freqHz)) * freqHz - freqHz);
  if (wHigh > nyquist) {
    wHigh = std::trunc(std::trunc(nyquist) - freqHz);
    if (wHigh < wLow) wHigh = wLow;
  }
  if (wHigh < minWidthHz) wHigh = minWidth;
  const double fHigh = std::min(std::trunc(wHigh / 2.0) + freqHz, nyquist) / sampleRate;
  const int32_t n2 = EstimateTapCount(wHigh, sampleRate);

  const double beta = KaiserBeta(kStopBandDb), g = BandGain(gainDb);
  const std::vector<double> w1 = KaiserHalfWindow(n1, beta), w2 = KaiserHalfWindow(n2, beta);
  std::vector<double> stop(static_cast<size_t>(n1), 0.0);
  AddLowPass(stop, fLow, w1);
  AddHighPass(stop, fHigh, w2);
  // g (1 - band-stop) + band-stop: g inside the band, 1 outside.
  r.taps.assign(stop.size(), 0.0);
  const auto m = static_cast<size_t>(n1 / 2);
  for (size_t i = 0; i < stop.size(); ++i) r.taps[i] = g * ((i == m ? 1.0 : 0.0) - stop[i]) + stop[i];
  RoundToFloat(r.taps);
  return r;
}

}  // namespace midside
