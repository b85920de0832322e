#include "AEQ2Band.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/GainLevel.h"
#include "framework/dsp/PeakScan.h"

namespace {

using framework::ParamRange;

const ParamRange kRanges[AEQ2Band::kNumParams] = {
    {0, 1, 1, 1},      {0.001, 2.0, 1, 0}, {0.001, 1.0, 1, 0}, {0, 2, 2, 1},  {-12, 12, 0, 0}, {20, 20000, 1000, 0},
    {0.3, 10, 1, 0},   {0, 2, 0, 1},       {-12, 12, 0, 0},    {20, 20000, 1000, 0}, {0.3, 10, 1, 0}};
const float kDefaults[AEQ2Band::kNumParams] = {1.0f,        0.4997499f, 1.0f, 0.0f,        0.5f,       0.04904905f,
                                               0.07216495f, 1.0f,       0.5f, 0.04904905f, 0.07216495f};
const char* const kNames[AEQ2Band::kNumParams] = {"ON/OFF", "Output", "Input", "Type1", "Gain1", "Freq1",
                                                  "Q1",     "Type2",  "Gain2", "Freq2", "Q2"};
const char* const kLabels[AEQ2Band::kNumParams] = {"", "dB", "dB", "", "dB", "Hz", "", "", "dB", "Hz", ""};

const framework::EffectIdentity kIdentity = {
    "TwoVivaDADef.fxb", "EQ2Band", AEQ2Band::kUniqueId, 1000, 1, 64, AEQ2Band::kNumParams, AEQ2Band::kNumParams,
    {kRanges, AEQ2Band::kNumParams}, kDefaults, kNames, kLabels, false};

constexpr double kTopDb[3] = {0.0, 6.0, 0.0};
constexpr double kMaxGain[3] = {0.0, 2.0, 1.0};

}  // namespace

AEQ2Band::AEQ2Band(audioMasterCallback host) : EffectShell(host, kIdentity) {}

double AEQ2Band::RealOf(int32_t index) const {
  if (index == kOutput || index == kInput) return framework::GainToLevel(Real(index), kTopDb[index]);
  if (index == kType1 || index == kType2) return framework::StepOf(Real(index), 2);
  return Real(index);
}

void AEQ2Band::ApplyParameter(int32_t index, float value) {
  const double real = RealOf(index);
  switch (index) {
    case kOnOff: {
      std::lock_guard<std::recursive_mutex> hold(EffectLock());
      const int32_t on = value == 1.0f ? 1 : 0;
      unit_.SetBandEnabled(0, on);
      unit_.SetBandEnabled(1, on);
      break;
    }
    case kOutput: unit_.SetOutputGain(framework::ToFixed(real)); break;
    case kInput: unit_.SetInputGain(framework::ToFixed(real)); break;
    case kType1: unit_.SetType(0, static_cast<int32_t>(real)); break;
    case kType2: unit_.SetType(1, static_cast<int32_t>(real)); break;
    case kGain1: unit_.SetGain(0, framework::ToFixed(real)); break;
    case kGain2: unit_.SetGain(1, framework::ToFixed(real)); break;
    case kFreq1: unit_.SetFrequency(0, framework::ToFixed(real)); break;
    case kFreq2: unit_.SetFrequency(1, framework::ToFixed(real)); break;
    case kQ1: unit_.SetQ(0, framework::ToFixed(real)); break;
    case kQ2: unit_.SetQ(1, framework::ToFixed(real)); break;
    default: break;
  }
}

void AEQ2Band::getParameterDisplay(int32_t index, char* text) {
  if (index < 0 || index >= kNumParams) return;
  char buffer[32];
  switch (index) {
    case kOnOff: std::snprintf(buffer, sizeof buffer, "%s", Live(kOnOff) == 1.0f ? "ON" : "OFF"); break;
    case kOutput:
    case kInput: framework::FormatLevel(buffer, sizeof buffer, RealOf(index)); break;
    case kType1:
    case kType2: {
      static const char* const kTypes[] = {"LOW", "PEAK", "Hi"};
      std::snprintf(buffer, sizeof buffer, "%s", kTypes[static_cast<int>(RealOf(index))]);
      break;
    }
    default: std::snprintf(buffer, sizeof buffer, "%.1f", RealOf(index)); break;
  }
  vst2::CopyText(text, buffer, kVstMaxParamStrLen);
}

double AEQ2Band::GetParameterReal(int32_t index) const {
  if (index == kOnOff) return Live(kOnOff);
  const double real = RealOf(index);
  if (index == kType1 || index == kType2) return real;
  return real < 0 ? real - 0.05 : real + 0.05;
}

void AEQ2Band::GetParamDisplayRange(int32_t index, double* lo, double* hi) const {
  const framework::ParamRange& row = kRanges[std::clamp(index, 0, kNumParams - 1)];
  *lo = row.min;
  *hi = row.max;
  if (index == kOutput || index == kInput) {
    *lo = framework::GainToLevel(row.min, kTopDb[index]);
    *hi = framework::GainToLevel(row.max, kTopDb[index]);
  }
}

void AEQ2Band::SetParameterFromTypedValue(int32_t index, double real) {
  if (index < kOutput || index >= kNumParams || index == kType1 || index == kType2) return;
  if (index == kOutput || index == kInput) real = framework::LevelToGain(real, kMaxGain[index]);
  SetParameterFromText(index, real);
}

void AEQ2Band::suspend() {
  unit_.SetBandEnabled(0, 0);
  unit_.SetBandEnabled(1, 0);
  EffectShell::suspend();
}

void AEQ2Band::resume() {
  unit_.SetBandEnabled(0, 1);
  unit_.SetBandEnabled(1, 1);
  EffectShell::resume();
}

void AEQ2Band::Rebuild() {
  unit_.SetSampleRate(Format().nSamplesPerSec);
  unit_.BuildFilters();
}

void AEQ2Band::OnSampleRate(double) { Rebuild(); }
void AEQ2Band::OnBlockSize(int32_t) { Rebuild(); }

EqPeaks AEQ2Band::Peaks() {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  return peaks_;
}

void AEQ2Band::ProcessBlock(float** inputs, float** outputs, int32_t frames) {
  // The input meters show the input gain; the signal itself gets it in the unit.
  const auto meterGain = static_cast<float>(framework::LevelToGain(RealOf(kInput), 1.0));
  float inPeak[2] = {0, 0}, outPeak[2] = {0, 0};
  for (int32_t c = 0; c < 2; ++c) {
    const float* in = inputs[c];
    float* out = outputs[c];
    inPeak[c] = framework::PeakOf(in, frames, 0.0f) * meterGain;
    if (out != in) std::memcpy(out, in, static_cast<size_t>(std::max(frames, 0)) * sizeof(float));
  }
  peaks_.inLeft = std::max(peaks_.inLeft, inPeak[0]);
  peaks_.inRight = std::max(peaks_.inRight, inPeak[1]);
  if (Live(kOnOff) == 0.0f) {
    peaks_.outLeft = peaks_.inLeft;
    peaks_.outRight = peaks_.inRight;
    return;
  }
  {
    std::lock_guard<std::mutex> hold(unit_.Lock());
    unit_.Process(inputs, outputs, frames);
  }
  for (int32_t c = 0; c < 2; ++c) outPeak[c] = framework::PeakOf(outputs[c], frames, 0.0f);
  peaks_.outLeft = std::max(peaks_.outLeft, outPeak[0]);
  peaks_.outRight = std::max(peaks_.outRight, outPeak[1]);
}
