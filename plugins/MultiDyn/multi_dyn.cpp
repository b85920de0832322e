#include "MultiDyn.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <strings.h>

namespace {

using framework::ParamRange;

constexpr ParamRange kBandRows[6] = {
    {0, 1, 1, 1}, {-100, 0, 0, 0}, {1, 64, 1, 0}, {0, 20, 0, 0}, {0.01, 2.0, 0.01, 0}, {-15, 15, 0, 0}};

constexpr ParamRange kRows[30] = {
    {0, 1, 1, 1},        {0.001, 2.0, 1, 0},  {0.001, 1.0, 1, 0},  {20, 20000, 1, 0},  {20, 20000, 1, 0},
    {20, 20000, 1, 0},   kBandRows[0],        kBandRows[1],        kBandRows[2],       kBandRows[3],
    kBandRows[4],        kBandRows[5],        kBandRows[0],        kBandRows[1],       kBandRows[2],
    kBandRows[3],        kBandRows[4],        kBandRows[5],        kBandRows[0],       kBandRows[1],
    kBandRows[2],        kBandRows[3],        kBandRows[4],        kBandRows[5],       kBandRows[0],
    kBandRows[1],        kBandRows[2],        kBandRows[3],        kBandRows[4],       kBandRows[5]};

#define QA_BAND_DEFAULTS 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.5f
constexpr float kDefaults[30] = {1.0f,
                                 static_cast<float>((1.0 - 0.001) / (2.0 - 0.001)),
                                 1.0f,
                                 static_cast<float>((200.0 - 20.0) / 19980.0),
                                 static_cast<float>((1000.0 - 20.0) / 19980.0),
                                 static_cast<float>((4000.0 - 20.0) / 19980.0),
                                 QA_BAND_DEFAULTS,
                                 QA_BAND_DEFAULTS,
                                 QA_BAND_DEFAULTS,
                                 QA_BAND_DEFAULTS};
#undef QA_BAND_DEFAULTS

const char* const kNames[30] = {"ON/OFF",       "Output",     "Input",   "Low Freq",    "Mid Freq",     "Hi Freq",
                                "ON/OFF 1",     "Threshold1", "Ratio1",  "AttackTime1", "ReleaseTime1", "Output1",
                                "ON/OFF 2",     "Threshold2", "Ratio2",  "AttackTime2", "ReleaseTime2", "Output2",
                                "ON/OFF 3",     "Threshold3", "Ratio3",  "AttackTime3", "ReleaseTime3", "Output3",
                                "ON/OFF 4",     "Threshold4", "Ratio4",  "AttackTime4", "ReleaseTime4", "Output4"};
#define QA_BAND_LABELS "", "dB", "", "ms", "sec", "dB"
const char* const kLabels[30] = {"", "dB", "dB", "Hz", "Hz", "Hz", QA_BAND_LABELS, QA_BAND_LABELS, QA_BAND_LABELS,
                                 QA_BAND_LABELS};
#undef QA_BAND_LABELS

const framework::EffectIdentity kIdentity = {
    "MultiDynDef.fxb", "MultiDyn", MultiDyn::kUniqueId, 1000, 1, 32, 30, 30, {kRows, 30}, kDefaults, kNames, kLabels,
    false};

constexpr float kCrossoverShelfDb = -12.0f;

// Truncation toward zero that stays defined for any host value: NaN gives 0,
// values past the 32-bit range its ends.
int32_t Truncate(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

float PeakOf(const float* x, int32_t n, float peak) {
  for (int32_t i = 0; i < n; ++i) peak = std::max(peak, std::fabs(x[i]));
  return peak;
}

void Copy(const float* in, float* out, int32_t n) { std::memcpy(out, in, static_cast<size_t>(n) * sizeof(float)); }

void Scale(float* x, int32_t n, float g) {
  for (int32_t i = 0; i < n; ++i) x[i] *= g;
}

}  // namespace

MultiDyn::MultiDyn(audioMasterCallback host) : EffectShell(host, kIdentity) {
  for (int32_t c = 0; c < 3; ++c) DesignCrossover(c);
}

int32_t MultiDyn::RecordSlot(int32_t index) const {
  if (index < kFirstBand) return index;
  const int32_t band = (index - kFirstBand) / 6, k = (index - kFirstBand) % 6;
  return kFirstBand + 4 * k + band;
}

// Output and Input are held as 6 dB per doubling of the linear value.
double MultiDyn::LevelDb(int32_t index) const {
  const double db = 6.0 * std::log2(Real(index));
  return std::clamp(db, -100.0, index == kOutput ? 6.0 : 0.0);
}

void MultiDyn::DesignCrossover(int32_t crossover) {
  const auto rate = static_cast<float>(Format().nSamplesPerSec != 0 ? Format().nSamplesPerSec : 44100);
  const auto hz = static_cast<float>(crossoverHz_[static_cast<size_t>(crossover)]);
  for (int32_t ch = 0; ch < 2; ++ch) {
    auto& high = sections_[static_cast<size_t>(2 * crossover)][static_cast<size_t>(ch)];
    auto& low = sections_[static_cast<size_t>(2 * crossover + 1)][static_cast<size_t>(ch)];
    high.Design(rate, hz, kCrossoverShelfDb, 1.0f, framework::kBiquadHighShelf);
    low.Design(rate, hz, kCrossoverShelfDb, 1.0f, framework::kBiquadLowShelf);
    high.ClearHistory();
    low.ClearHistory();
  }
}

void MultiDyn::ApplyParameter(int32_t index, float value) {
  if (index == kOutput) {
    std::lock_guard<std::recursive_mutex> hold(EffectLock());
    outputGain_ = std::exp2(LevelDb(kOutput) / 6.0);
    return;
  }
  if (index >= kLowFreq && index <= kHiFreq) {
    std::lock_guard<std::recursive_mutex> hold(EffectLock());
    crossoverHz_[static_cast<size_t>(index - kLowFreq)] = Real(index);
    DesignCrossover(index - kLowFreq);
    return;
  }
  if (index < kFirstBand) return;
  const auto band = static_cast<size_t>((index - kFirstBand) / 6);
  framework::locked::CQVTComp& comp = comps_[band];
  switch ((index - kFirstBand) % 6) {
    case kBandOn: comp.SetEnabled(static_cast<float>(std::clamp(Truncate(value), -1, 1))); break;
    case kThreshold: comp.SetThreshold(Real(index)); break;
    case kRatio: comp.SetRatio(Real(index)); break;
    case kAttack: comp.SetAttack(Real(index)); break;
    case kRelease: comp.SetRelease(Real(index) * 1000.0); break;
    default: {
      std::lock_guard<std::recursive_mutex> hold(EffectLock());
      bandGain_[band] = static_cast<float>(std::exp2(Real(index) / 6.0));
    }
  }
}

void MultiDyn::getParameterDisplay(int32_t index, char* text) {
  if (index < 0 || index >= kIdentity.numParams) return;
  char buffer[32];
  const bool isSwitch = index == kOnOff || (index >= kFirstBand && (index - kFirstBand) % 6 == kBandOn);
  if (isSwitch) {
    std::snprintf(buffer, sizeof buffer, "%s", Live(index) == 1.0f ? "ON" : "OFF");
  } else if (index == kOutput || index == kInput) {
    std::snprintf(buffer, sizeof buffer, "%.1f", LevelDb(index));
    if (strcasecmp(buffer, "-0.0") == 0) std::snprintf(buffer, sizeof buffer, "0.0");
  } else if (index >= kFirstBand && (index - kFirstBand) % 6 == kRelease) {
    std::snprintf(buffer, sizeof buffer, "%.2f", Real(index));
  } else {
    std::snprintf(buffer, sizeof buffer, "%.1f", Real(index));
  }
  vst2::CopyText(text, buffer, kVstMaxParamStrLen);
}

double MultiDyn::GetParameterReal(int32_t index) const {
  if (index <= kOnOff || index >= kIdentity.numParams) return Live(kOnOff);
  if (index == kOutput || index == kInput) return LevelDb(index);
  if (index < kFirstBand) return Real(index);
  const auto round = [](double v, double half) { return v + (v < 0 ? -half : half); };
  switch ((index - kFirstBand) % 6) {
    case kBandOn: return Live(index);
    case kThreshold:
    case kRatio:
    case kAttack: return round(Real(index), 0.05);
    case kRelease: return round(Real(index), 0.005);
    default: return Real(index);
  }
}

MultiDyn::Peaks MultiDyn::GetPeaks() {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  return peaks_;
}

void MultiDyn::ResetDsp() {
  for (auto& pair : sections_)
    for (auto& s : pair) s.ClearHistory();
}

void MultiDyn::suspend() {
  EffectShell::suspend();
  for (auto& comp : comps_) {
    comp.SetSampleRate(Format().nSamplesPerSec);
    comp.InitRun();
  }
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  for (int32_t c = 0; c < 3; ++c) DesignCrossover(c);
}

void MultiDyn::OnSampleRate(double) {
  for (auto& comp : comps_) comp.SetSampleRate(Format().nSamplesPerSec);
  for (int32_t c = 0; c < 3; ++c) DesignCrossover(c);
}

void MultiDyn::OnBlockSize(int32_t frames) {
  capacity_ = std::max(frames, 1);
  const auto n = static_cast<size_t>(capacity_);
  for (auto* v : {&inL_, &inR_, &aL_, &aR_, &bL_, &bR_}) v->assign(n, 0.0f);
  for (auto& v : bandOut_) v.assign(n, 0.0f);
}

// Blocks longer than the work buffers are processed in pieces.
void MultiDyn::ProcessBlock(float** inputs, float** outputs, int32_t frames) {
  for (int32_t done = 0; done < frames;) {
    const int32_t n = std::min(capacity_, frames - done);
    ProcessPiece(inputs[0] + done, inputs[1] + done, outputs[0] + done, outputs[1] + done, n);
    done += n;
  }
}

void MultiDyn::ProcessPiece(const float* inL, const float* inR, float* outL, float* outR, int32_t n) {
  // The input level is the Input's normalised value itself, applied in our
  // own buffers so the host's input stays untouched.
  const float inputFactor = Live(kInput);
  for (int32_t i = 0; i < n; ++i) {
    inL_[static_cast<size_t>(i)] = inL[i] * inputFactor;
    inR_[static_cast<size_t>(i)] = inR[i] * inputFactor;
  }
  peaks_.inL = PeakOf(inL_.data(), n, peaks_.inL);
  peaks_.inR = PeakOf(inR_.data(), n, peaks_.inR);
  if (Live(kOnOff) == 0.0f) {
    Copy(inL_.data(), outL, n);
    Copy(inR_.data(), outR, n);
    peaks_.outL = peaks_.inL;
    peaks_.outR = peaks_.inR;
    return;
  }
  const float* in[2] = {inL_.data(), inR_.data()};
  float* a[2] = {aL_.data(), aR_.data()};
  float* b[2] = {bL_.data(), bR_.data()};
  for (int32_t band = 0; band < kBands; ++band) {
    float** src = a;
    for (int32_t ch = 0; ch < 2; ++ch) {
      const auto c = static_cast<size_t>(ch);
      switch (band) {
        // Flushed sections: a silent tail ends in zeros, not in subnormal floats.
        case 0: sections_[0][c].ProcessFlushingTiny(in[ch], a[ch], n); break;
        case 3: sections_[5][c].ProcessFlushingTiny(in[ch], a[ch], n); break;
        default:
          // the low shelf of the crossover below, then the high shelf above
          sections_[static_cast<size_t>(2 * band - 1)][c].ProcessFlushingTiny(in[ch], a[ch], n);
          sections_[static_cast<size_t>(2 * band)][c].ProcessFlushingTiny(a[ch], b[ch], n);
          src = b;
      }
      Scale(src[ch], n, bandGain_[static_cast<size_t>(band)]);
    }
    float* dstL = bandOut_[static_cast<size_t>(2 * band)].data();
    float* dstR = bandOut_[static_cast<size_t>(2 * band + 1)].data();
    const bool compress = Live(BandIndex(band, kBandOn)) != 0.0f && Live(BandIndex(band, kThreshold)) < 1.0f &&
                          Live(BandIndex(band, kRatio)) > 0.0f;
    if (compress) {
      comps_[static_cast<size_t>(band)].Process(src[0], src[1], dstL, dstR, n);
    } else {
      Copy(src[0], dstL, n);
      Copy(src[1], dstR, n);
    }
  }
  const double g = outputGain_ * (2.0 / 3.0);
  for (int32_t ch = 0; ch < 2; ++ch) {
    float* out = ch == 0 ? outL : outR;
    for (int32_t i = 0; i < n; ++i) {
      const auto k = static_cast<size_t>(i);
      float sum = 0.0f;
      for (int32_t band = 0; band < kBands; ++band) sum += bandOut_[static_cast<size_t>(2 * band + ch)][k];
      out[i] = static_cast<float>(sum * g);
    }
  }
  peaks_.outL = PeakOf(outL, n, peaks_.outL);
  peaks_.outR = PeakOf(outR, n, peaks_.outR);
}
