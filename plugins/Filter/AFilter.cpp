#include "AFilter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/GainLevel.h"

namespace {

const framework::ParamRange kRanges[AFilter::kNumParams] = {
    {0, 1, 1, 1}, {0.001, 2.0, 1, 0}, {0.001, 1.0, 1, 0}, {20, 20000, 250, 0}, {0, 1, 0, 1}};
const float kDefaults[AFilter::kNumParams] = {1.0f, 0.4997499f, 1.0f, 0.4994995f, 1.0f};
const char* const kNames[AFilter::kNumParams] = {"ON/OFF", "Output", "Input", "CutOff", "HPF/LPF"};
const char* const kLabels[AFilter::kNumParams] = {"", "dB", "dB", "Hz", ""};

const framework::EffectIdentity kIdentity = {
    "FilterDef.fxb", "Filter", AFilter::kUniqueId, 1000, 1, 32, AFilter::kNumParams, AFilter::kNumParams,
    {kRanges, AFilter::kNumParams}, kDefaults, kNames, kLabels, false};

constexpr double kTopDb[3] = {0.0, 6.0, 0.0};
constexpr double kMaxGain[3] = {0.0, 2.0, 1.0};

}  // namespace

AFilter::AFilter(audioMasterCallback host) : EffectShell(host, kIdentity) {}

double AFilter::RealOf(int32_t index) const {
  if (index == kOutput || index == kInput) return framework::GainToLevel(Real(index), kTopDb[index]);
  return Real(index);
}

void AFilter::ApplyParameter(int32_t index, float value) {
  switch (index) {
    case kOnOff: unit_.SetEnabled(value == 1.0f ? 1 : 0); break;
    case kOutput: unit_.SetOutputGain(framework::ToFixed(RealOf(kOutput))); break;
    case kInput: unit_.SetInputGain(framework::ToFixed(RealOf(kInput))); break;
    case kCutOff: unit_.SetFrequency(framework::ToFixed(RealOf(kCutOff))); break;
    case kType: unit_.SetType(IsLowPass(value) ? 1 : 0); break;
    default: break;
  }
}

void AFilter::getParameterDisplay(int32_t index, char* text) {
  if (index < 0 || index >= kNumParams) return;
  char buffer[32];
  switch (index) {
    case kOnOff: std::snprintf(buffer, sizeof buffer, "%s", Live(kOnOff) == 1.0f ? "ON" : "OFF"); break;
    case kOutput:
    case kInput: framework::FormatLevel(buffer, sizeof buffer, RealOf(index)); break;
    case kType: std::snprintf(buffer, sizeof buffer, "%s", IsLowPass(Live(kType)) ? "LPF" : "HPF"); break;
    default: std::snprintf(buffer, sizeof buffer, "%.1f", RealOf(index)); break;
  }
  vst2::CopyText(text, buffer, kVstMaxParamStrLen);
}

double AFilter::GetParameterReal(int32_t index) const {
  if (index == kOnOff || index == kType) return Live(index);
  const double real = RealOf(index);
  return real < 0 ? real - 0.05 : real + 0.05;
}

void AFilter::GetParamDisplayRange(int32_t index, double* lo, double* hi) const {
  const framework::ParamRange& row = kRanges[std::clamp(index, 0, kNumParams - 1)];
  *lo = row.min;
  *hi = row.max;
  if (index == kOutput || index == kInput) {
    *lo = framework::GainToLevel(row.min, kTopDb[index]);
    *hi = framework::GainToLevel(row.max, kTopDb[index]);
  }
}

void AFilter::SetParameterFromTypedValue(int32_t index, double real) {
  if (index < kOutput || index > kCutOff) return;
  if (index == kOutput || index == kInput) real = framework::LevelToGain(real, kMaxGain[index]);
  SetParameterFromText(index, real);
}

bool AFilter::IsProgramModified() const {
  const size_t at = static_cast<size_t>(curProgram_) * static_cast<size_t>(RecordBytes());
  return std::memcmp(WorkingBank().data() + at, SavedBank().data() + at, kNumParams * sizeof(float)) != 0;
}

void AFilter::suspend() {
  unit_.SetEnabled(0);
  EffectShell::suspend();
}

void AFilter::resume() {
  unit_.SetEnabled(1);
  EffectShell::resume();
}

void AFilter::OnSampleRate(double) { unit_.SetSampleRate(Format().nSamplesPerSec); }

void AFilter::ProcessBlock(float** inputs, float** outputs, int32_t frames) {
  unit_.Process(inputs[0], inputs[1], outputs[0], outputs[1], frames);
}
