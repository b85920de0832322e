// Linear-phase FIR bands by the windowed-sinc method with a Kaiser window:
// a shelf is a unit impulse plus (g - 1) times a low- or high-pass, a peak is
// g times a band-pass plus the band-stop around it. Gains follow 6 dB per
// doubling, so 12 dB is exactly a factor of 4.
#pragma once

#include <cstdint>
#include <vector>

namespace midside {

constexpr double kStopBandDb = 44.0;

enum class BandKind : int32_t { kNone = 0, kHighShelf = 2, kLowShelf = 3, kPeak = 4 };

// Kaiser beta of the stop-band attenuation.
double KaiserBeta(double attenuationDb);
// Taps for a transition of widthHz at rate, made odd.
int32_t EstimateTapCount(double widthHz, double sampleRate, double attenuationDb = kStopBandDb);
// w(i) for i = 0 .. taps / 2 of a symmetric window of that odd length.
std::vector<double> KaiserHalfWindow(int32_t taps, double beta);
// The linear gain of a level in dB.
double BandGain(double gainDb);

struct FirDesignResult {
  std::vector<double> taps;  // symmetric, odd length
  double transitionWidthHz = 0.0;
};

// widthDivisor 1 gives a transition of twice the frequency for the shelves.
FirDesignResult DesignLowShelfFir(double freqHz, double gainDb, double widthDivisor, double minWidthHz,
                                  double sampleRate);
FirDesignResult DesignHighShelfFir(double freqHz, double gainDb, double widthDivisor, double minWidthHz,
                                   double sampleRate);
FirDesignResult DesignPeakFir(double freqHz, double gainDb, double widthDivisor, double minWidthHz,
                              double sampleRate);
// The transition width a shelf request asks for (before the band's least width).
double ShelfWidthHz(double freqHz, double widthDivisor);

}  // namespace midside
