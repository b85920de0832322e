#include "SibilanceCut.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using framework::ParamRange;

constexpr ParamRange kRows[12] = {{0, 1, 1, 1},        {0.001, 10, 1, 0},     {0.001, 1, 1, 0},
                                  {-100, 0, 0, 0},     {1, 64, 1, 0},         {0, 20, 0, 0},
                                  {0.01, 4, 0.01, 0},  {2000, 20000, 0.01, 0}, {2000, 20000, 0.01, 0},
                                  {0, 1, 1, 1},        {0, 1, 1, 1},          {0, 0, 0, 0}};
constexpr float kDefaults[11] = {1.0f, static_cast<float>((1.0 - 0.001) / (10.0 - 0.001)), 1.0f, 1.0f, 0.0f, 0.0f,
                                 0.0f, static_cast<float>(2000.0 / 18000.0), static_cast<float>(6000.0 / 18000.0),
                                 1.0f, 1.0f};
const char* const kNames[11] = {"ON/OFF",      "Output",  "Input",   "Threshold", "Ratio",        "AttackTime",
                                "ReleaseTime", "LowFreq", "HiFreq",  "SideChain", "AutoThreshold"};
const char* const kLabels[11] = {"", "dB", "dB", "dB", "", "ms", "sec", "Hz", "Hz", "", ""};

const framework::EffectIdentity kIdentity = {
    "SibilanceCutDef.fxb", "Comp2", SibilanceCut::kUniqueId, 1000, 1, 32, 11, 11, {kRows, 12}, kDefaults, kNames,
    kLabels,               false};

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

void Copy(const float* in, float* out, int32_t n) { std::memmove(out, in, static_cast<size_t>(n) * sizeof(float)); }

}  // namespace

SibilanceCut::SibilanceCut(audioMasterCallback host) : EffectShell(host, kIdentity) { OnSampleRate(44100.0); }

// The shell fills its format record after construction; until then 44100 Hz stereo.
WAVEFORMATEX SibilanceCut::DesignFormat() const {
  WAVEFORMATEX f = Format();
  if (f.nSamplesPerSec == 0) {
    f.nChannels = 2;
    f.nSamplesPerSec = 44100;
  }
  return f;
}

double SibilanceCut::LevelDb(int32_t index) const {
  return std::clamp(6.0 * std::log2(Real(index)), -100.0, index == kOutput ? 20.0 : 0.0);
}

void SibilanceCut::UpdateLowBand() {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  const auto rate = static_cast<float>(DesignFormat().nSamplesPerSec);
  const auto hz = static_cast<float>(Real(kLowFreq));
  for (size_t ch = 0; ch < 2; ++ch) {
    shelves_[0][ch].Design(rate, hz, -12.0f, 1.0f, framework::kBiquadHighShelf);
    shelves_[1][ch].Design(rate, hz, -12.0f, 1.0f, framework::kBiquadLowShelf);
  }
  highPass_.SetFrequency(Truncate(Real(kLowFreq) * 65536.0));
}

void SibilanceCut::UpdateHighBand() {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  const auto rate = static_cast<float>(DesignFormat().nSamplesPerSec);
  const auto hz = static_cast<float>(Real(kHiFreq));
  for (size_t ch = 0; ch < 2; ++ch) {
    shelves_[2][ch].Design(rate, hz, -12.0f, 1.0f, framework::kBiquadHighShelf);
    shelves_[3][ch].Design(rate, hz, -12.0f, 1.0f, framework::kBiquadLowShelf);
  }
  lowPass_.SetFrequency(Truncate(Real(kHiFreq) * 65536.0));
}

void SibilanceCut::OnSampleRate(double rate) {
  comp_.SetSampleRate(rate);
  const WAVEFORMATEX format = DesignFormat();
  highPass_.SetFormat(&format);
  lowPass_.SetFormat(&format);
  highPass_.ClearHistory();
  lowPass_.ClearHistory();
  UpdateLowBand();
  UpdateHighBand();
}

void SibilanceCut::OnBlockSize(int32_t frames) {
  capacity_ = std::max(frames, 1);
  for (auto& v : work_) v.assign(static_cast<size_t>(capacity_), 0.0f);
  highPass_.SetBlockSize(capacity_);
  lowPass_.SetBlockSize(capacity_);
}

void SibilanceCut::suspend() {
  comp_.SetEnabled(0.0f);
  EffectShell::suspend();
  InvalidateModifiedIndicator();
}

void SibilanceCut::resume() {
  comp_.SetEnabled(1.0f);
  EffectShell::resume();
}

void SibilanceCut::ApplyParameter(int32_t index, float value) {
  switch (index) {
    case kOnOff: {
      std::lock_guard<std::recursive_mutex> hold(EffectLock());
      comp_.SetEnabled(static_cast<float>(std::clamp(Truncate(value), -1, 1)));
      break;
    }
    case kOutput: {
      std::lock_guard<std::recursive_mutex> hold(EffectLock());
      outputGain_ = std::exp2(LevelDb(kOutput) / 6.0);
      break;
    }
    case kThreshold: comp_.SetThreshold(Real(index)); break;
    case kRatio: comp_.SetRatio(Real(index)); break;
    case kAttack: comp_.SetAttack(Real(index)); break;
    case kRelease: comp_.SetRelease(Real(index) * 1000.0); break;
    case kLowFreq: UpdateLowBand(); break;
    case kHiFreq: UpdateHighBand(); break;
    case kAutoThreshold: comp_.SetAutoThreshold(value); break;
    default: break;  // Input and SideChain are read per block
  }
}

void SibilanceCut::getParameterDisplay(int32_t index, char* text) {
  if (index < 0 || index >= kIdentity.numParams) return;
  char buffer[32];
  if (index == kOnOff || index == kSideChain || index == kAutoThreshold) {
    std::snprintf(buffer, sizeof buffer, "%s", Live(index) == 1.0f ? "ON" : "OFF");
  } else if (index == kOutput || index == kInput) {
    std::snprintf(buffer, sizeof buffer, "%.1f", LevelDb(index));
    if (strcasecmp(buffer, "-0.0") == 0) std::snprintf(buffer, sizeof buffer, "0.0");
  } else {
    std::snprintf(buffer, sizeof buffer, index == kRelease ? "%.2f" : "%.1f", Real(index));
  }
  vst2::CopyText(text, buffer, kVstMaxParamStrLen);
}

float SibilanceCut::GetGainMeter() {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  if (listen_ != 0) return 1.0f;
  auto gain = static_cast<float>(comp_.GetGainMeter());
  // the compressor reports -40 before it has run or while it is disabled: no gain factor
  if (!(gain > 0.0f)) return 1.0f;
  if (Live(kSideChain) == 0.0f && gain < 0.95f) gain /= 3.0f;
  return gain;
}

void SibilanceCut::SetListen(bool on) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  listen_ = on ? 1 : 0;
}

SibilanceCut::Peaks SibilanceCut::GetPeaks() {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  return peaks_;
}

// Blocks longer than the work buffers run in pieces.
void SibilanceCut::ProcessBlock(float** inputs, float** outputs, int32_t frames) {
  ++meterCounter_;
  ++reductionCounter_;
  for (int32_t done = 0; done < frames;) {
    const int32_t n = std::min(capacity_, frames - done);
    ProcessPiece(inputs[0] + done, inputs[1] + done, outputs[0] + done, outputs[1] + done, n);
    done += n;
  }
}

void SibilanceCut::ProcessPiece(const float* inL, const float* inR, float* outL, float* outR, int32_t n) {
  float* s[2] = {work_[0].data(), work_[1].data()};
  float* w[5][2];
  for (size_t k = 0; k < 5; ++k) {
    w[k][0] = work_[2 + 2 * k].data();
    w[k][1] = work_[3 + 2 * k].data();
  }
  // The input factor is the Input's normalised value, applied in our own buffers.
  const float input = Live(kInput);
  for (int32_t i = 0; i < n; ++i) {
    s[0][i] = inL[i] * input;
    s[1][i] = inR[i] * input;
  }
  peaks_.inL = PeakOf(s[0], n, peaks_.inL);
  peaks_.inR = PeakOf(s[1], n, peaks_.inR);
  float* out[2] = {outL, outR};
  if (Live(kOnOff) == 0.0f) {
    Copy(s[0], outL, n);
    Copy(s[1], outR, n);
    peaks_.outL = peaks_.inL;
    peaks_.outR = peaks_.inR;
    return;
  }
  if (Live(kSideChain) == 1.0f) {
    highPass_.Process(s[0], s[1], w[0][0], w[0][1], n, nullptr);
    lowPass_.Process(w[0][0], w[0][1], w[1][0], w[1][1], n, nullptr);
    if (listen_ != 0) {
      for (int ch = 0; ch < 2; ++ch) Copy(w[1][ch], out[ch], n);
    } else {
      comp_.ProcessSideChain(s[0], s[1], outL, outR, w[1][0], w[1][1], n, 1);
      for (int ch = 0; ch < 2; ++ch)
        for (int32_t i = 0; i < n; ++i) out[ch][i] = static_cast<float>(out[ch][i] * outputGain_);
    }
  } else {
    for (size_t ch = 0; ch < 2; ++ch) {
      if (listen_ == 0) shelves_[0][ch].Process(s[ch], w[2][ch], n);
      shelves_[1][ch].Process(s[ch], w[0][ch], n);
      shelves_[2][ch].Process(w[0][ch], w[1][ch], n);
    }
    if (listen_ != 0) {
      for (int ch = 0; ch < 2; ++ch) Copy(w[1][ch], out[ch], n);
    } else {
      comp_.ProcessSideChain(w[1][0], w[1][1], w[3][0], w[3][1], w[1][0], w[1][1], n, 0);
      for (size_t ch = 0; ch < 2; ++ch) shelves_[3][ch].Process(s[ch], w[4][ch], n);
      const double g = outputGain_ * 0.6666666666666666;
      for (int ch = 0; ch < 2; ++ch)
        for (int32_t i = 0; i < n; ++i)
          out[ch][i] = static_cast<float>((w[3][ch][i] + w[2][ch][i] + w[4][ch][i]) * g);
    }
  }
  peaks_.outL = PeakOf(outL, n, peaks_.outL);
  peaks_.outR = PeakOf(outR, n, peaks_.outR);
}
