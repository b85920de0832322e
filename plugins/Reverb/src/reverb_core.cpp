#include <algorithm>
#include <cmath>

#include "reverb/ReverbCore.h"

namespace reverb {

namespace {

// Length factors, in the order the lengths are indexed.
constexpr double kFactors[CReverbCore::kFactorCount] = {
    17.826, 20.942999999999998, 22.689, 16.044, 36.459, 83.09, 126.928, 50.161, 10.728, 30.827, 62.327,
    77.995, 20.586, 11.811, 51.951, 114.253, 150.533, 75.362, 42.791, 31.163, 57.018, 74.276};
enum Factor : int32_t {
  kDiffL, kDiffR, kApL, kApLTapR, kD1LTapL, kD1LTapR, kD1LOut, kStageL, kStageLTapL, kD2LTapR, kD2LTapL,
  kD2LOut, kApR, kApRTapL, kD1RTapR, kD1RTapL, kD1ROut, kStageR, kStageRTapR, kD2RTapL, kD2RTapR, kD2ROut};

enum Base : int32_t {
  kInput = 0, kDiffuserL = 96256, kDiffuserR = 180480, kTankApL = 101376, kDelay1L = 108032, kStageBaseL = 143872,
  kDelay2L = 158208, kTankApR = 186624, kDelay1R = 192512, kStageBaseR = 235264, kDelay2R = 256768,
  kShelfIn = 277760, kShelfOut = 277762, kLowpassOut = 277764};

constexpr double kTwoPi = 6.283185307179586;

double Flush(double v) { return std::fabs(v) < 1e-11 || std::isnan(v) ? 0.0 : v; }

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

CReverbCore::CReverbCore() {
  ComputeLevels();
  ComputeLengths();
  ComputeDecay();
  ComputePreDelay();
  ComputeDiffusion();
  ComputeMix();
}

void CReverbCore::ComputeLevels() {
  gIn_ = std::pow(10.0, Fixed(inputDb_) * 0.05);
  gOut_ = std::pow(10.0, Fixed(outputDb_) * 0.05);
}

void CReverbCore::ComputeLengths() {
  const long double c = static_cast<long double>(Fixed(roomSize_)) * rate_ * (1.0L / 34000.0L);
  for (int32_t i = 0; i < kFactorCount; ++i) lengths_[i] = static_cast<int32_t>(c * kFactors[i]);
}

void CReverbCore::ComputeDecay() {
  a_ = std::pow(10.0, -0.008801911764705883 * Fixed(roomSize_) / Fixed(reverbTime_));
  k1_ = std::min(0.8125 * a_, 0.5);
  k2_ = std::min(1.3125 * a_, 0.5);
}

void CReverbCore::ComputePreDelay() {
  preDelay_ = 1 + static_cast<int32_t>(Fixed(preDelayMs_) * 0.001 * rate_);
}

void CReverbCore::ComputeFilters() {
  if (rate_ <= 0) return;
  const double f = std::min(rate_ * 0.5, 500.0);
  double w = kTwoPi * f / rate_;
  shelfE_ = std::cos(w) == 0.0 ? 0.0 : (1.0 - std::fabs(std::sin(w))) / std::cos(w);
  const double fc = std::min(rate_ * 0.5, Fixed(hfDump_));
  w = kTwoPi * fc / rate_;
  lowpassZ_ = std::cos(w) == 0.0 ? 0.0 : (1.0 - std::fabs(std::sin(w))) / std::cos(w);
  lowpassB_ = (1.0 - lowpassZ_) / 2.0;
}

void CReverbCore::ComputeMix() {
  dry_ = (100.0 - Fixed(balance_)) * 0.01;
  wet_ = Fixed(balance_) * 0.0125;
}

int32_t CReverbCore::SetFormat(const WAVEFORMATEX* f) {
  if (f == nullptr || f->wFormatTag != 3 || f->wBitsPerSample != 32 || f->nSamplesPerSec > 192000 ||
      f->nSamplesPerSec == 0)
    return 0;
  std::vector<double> ring;
  try {
    ring.assign(kRingSize, 0.0);
  } catch (...) {
    return 0;  // keeps the old ring rather than process without one
  }
  ring_.swap(ring);
  rate_ = static_cast<int32_t>(f->nSamplesPerSec);
  ComputeLevels();
  ComputeLengths();
  ComputeDecay();
  ComputePreDelay();
  ComputeDiffusion();
  ComputeFilters();
  ComputeMix();
  return 1;
}

int32_t CReverbCore::SetActive(int32_t on) {
  active_ = on;
  return 1;
}

int32_t CReverbCore::SetInputLevel(int32_t db) {
  if (!InRange(db, -100 * 65536, 0)) return 0;
  inputDb_ = db;
  ComputeLevels();
  return 1;
}

int32_t CReverbCore::SetOutputLevel(int32_t db) {
  if (!InRange(db, -100 * 65536, 6 * 65536)) return 0;
  outputDb_ = db;
  ComputeLevels();
  return 1;
}

int32_t CReverbCore::SetRoomSize(int32_t m) {
  if (!InRange(m, 5 * 65536, 50 * 65536)) return 0;
  roomSize_ = m;
  ComputeLengths();
  ComputeDecay();
  return 1;
}

int32_t CReverbCore::SetReverbTime(int32_t s) {
  if (!InRange(s, 3276, 30 * 65536)) return 0;
  reverbTime_ = s;
  ComputeDecay();
  return 1;
}

int32_t CReverbCore::SetPreDelay(int32_t ms) {
  if (!InRange(ms, 0, 500 * 65536)) return 0;
  preDelayMs_ = ms;
  ComputePreDelay();
  return 1;
}

int32_t CReverbCore::SetDensity(int32_t p) {
  if (!InRange(p, 0, 100 * 65536)) return 0;
  density_ = p;
  ComputeDiffusion();
  return 1;
}

int32_t CReverbCore::SetHFDump(int32_t hz) {
  if (!InRange(hz, 100 * 65536, 20000 * 65536)) return 0;
  hfDump_ = hz;
  ComputeFilters();
  return 1;
}

int32_t CReverbCore::SetBalance(int32_t p) {
  if (!InRange(p, 0, 100 * 65536)) return 0;
  balance_ = p;
  ComputeMix();
  return 1;
}

int32_t CReverbCore::Process(float* const in[2], int32_t n, float* const out[2], int32_t* processed) {
  if (ring_.empty()) {
    if (processed != nullptr) *processed = 0;
    return 0;
  }
  const int32_t* L = lengths_;
  for (int32_t i = 0; i < n; ++i) {
    const double inL = in[0][i], inR = in[1][i];
    if (active_ == 0) {
      for (int32_t p : {kInput, kDiffuserL, kDiffuserR, kShelfIn, kShelfOut, kLowpassOut, kTankApL, kDelay1L,
                        kTankApR, kDelay1R, kStageBaseL, kDelay2L, kStageBaseR, kDelay2R})
        At(p) = 0.0;
      out[0][i] = static_cast<float>(inL);
      out[1][i] = static_cast<float>(inR);
      write_ = (write_ - 1) & (kRingSize - 1);
      continue;
    }
    const double pre = At(preDelay_);
    const double dL = At(kDiffuserL + L[kDiffL]), dR = At(kDiffuserR + L[kDiffR]);
    const double aL = At(kTankApL + L[kApL]), aR = At(kTankApR + L[kApR]);
    const double eL = At(kDelay1L + L[kD1LOut]), eR = At(kDelay1R + L[kD1ROut]);
    const double fL = At(kStageBaseL + L[kStageL]), fR = At(kStageBaseR + L[kStageR]);
    const double cL = At(kDelay2L + L[kD2LOut]), cR = At(kDelay2R + L[kD2ROut]);
    const double s0prev = At(kShelfIn + 1), s1prev = At(kShelfOut + 1), lpPrev = At(kLowpassOut + 1);

    At(kInput) = 0.25 * (gIn_ * inL + gIn_ * inR);
    const double uL = Flush(pre - diffusion_ * dL);
    At(kDiffuserL) = uL;
    const double A = diffusion_ * uL + dL;
    const double uR = Flush(pre - diffusion_ * dR);
    At(kDiffuserR) = uR;
    const double B = diffusion_ * uR + dR;

    At(kShelfIn) = cR;
    const double s1 = Flush(cR - shelfE_ * s0prev + shelfE_ * s1prev);
    At(kShelfOut) = s1;
    const double lp = Flush(lowpassB_ * s1 + lowpassB_ * s1prev + lowpassZ_ * lpPrev);
    At(kLowpassOut) = lp;

    const double xL = A - a_ * lp;
    const double wL = Flush(xL + k1_ * aL);
    At(kTankApL) = wL;
    At(kDelay1L) = -k1_ * xL + (1.0 - k1_ * k1_) * aL;
    const double xR = B + a_ * cL;
    const double wR = Flush(xR + k1_ * aR);
    At(kTankApR) = wR;
    At(kDelay1R) = -k1_ * xR + (1.0 - k1_ * k1_) * aR;
    const double w2L = Flush(a_ * eL + k2_ * fL);
    At(kStageBaseL) = w2L;
    At(kDelay2L) = -k2_ * eL + (1.0 - k2_ * k2_) * fL;
    const double w2R = Flush(a_ * eR + k2_ * fR);
    At(kStageBaseR) = w2R;
    At(kDelay2R) = -k2_ * eR + (1.0 - k2_ * k2_) * fR;

    const double sl = -0.4875 * At(kDelay1L + L[kD1LTapL]) + 0.75 * A + 0.4875 * At(kStageBaseL + L[kStageLTapL]) +
                      0.3625 * At(kDelay2L + L[kD2LTapL]) + 0.3625 * At(kTankApR + L[kApRTapL]) +
                      0.3625 * At(kDelay1R + L[kD1RTapL]) - 0.4875 * At(kDelay2R + L[kD2RTapL]);
    const double sr = 0.3625 * At(kTankApL + L[kApLTapR]) + 0.75 * B + 0.3625 * At(kDelay1L + L[kD1LTapR]) -
                      0.4875 * At(kDelay2L + L[kD2LTapR]) - 0.4875 * At(kDelay1R + L[kD1RTapR]) -
                      0.4875 * At(kStageBaseR + L[kStageRTapR]) + 0.3625 * At(kDelay2R + L[kD2RTapR]);
    out[0][i] = static_cast<float>((sl * wet_ + inL * gIn_ * dry_) * gOut_);
    out[1][i] = static_cast<float>((sr * wet_ + inR * gIn_ * dry_) * gOut_);
    write_ = (write_ - 1) & (kRingSize - 1);
  }
  if (processed != nullptr) *processed = n;
  return 1;
}

}  // namespace reverb
