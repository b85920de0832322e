#include "AGraphEQ.h"

#include <cstdio>

#include "framework/GainLevel.h"

namespace {

constexpr int kN = AGraphEQ::kNumParams;

struct Tables {
  framework::ParamRange ranges[kN];
  float defaults[kN];
  const char* labels[kN];
  Tables() {
    ranges[0] = {0, 1, 1, 1};
    ranges[1] = {0.001, 2.0, 1, 0};
    ranges[2] = {0.001, 1.0, 1, 0};
    defaults[0] = 1.0f;
    defaults[1] = 0.4997499f;
    defaults[2] = 1.0f;
    labels[0] = "";
    labels[1] = labels[2] = "dB";
    for (int k = 0; k < CGraphEQ::kBands; ++k) {
      ranges[3 + k] = {-12, 12, 0, 0};
      ranges[18 + k] = {1, 20, 5, 0};
      defaults[3 + k] = 0.5f;
      defaults[18 + k] = 0.2105263f;
      labels[3 + k] = "dB";
      labels[18 + k] = "";
    }
  }
};

const Tables kTables;
const char* const kBandLabels[CGraphEQ::kBands] = {"25Hz",   "39Hz",   "63Hz",   "99Hz",   "158Hz",
                                                    "250Hz",  "397Hz",  "630Hz",  "1.0KHz", "1.6KHz",
                                                    "2.5KHz", "4.0KHz", "6.3KHz", "10.0KHz", "16.0KHz"};

const framework::EffectIdentity kIdentity = {
    "GraphEQDef.fxb", "GraphEQ", AGraphEQ::kUniqueId, 1000, 1, 32, kN, kN, {kTables.ranges, kN}, kTables.defaults,
    nullptr,          kTables.labels, false};

constexpr double kTopDb[3] = {0.0, 6.0, 0.0};
constexpr double kMaxGain[3] = {0.0, 2.0, 1.0};

}  // namespace

AGraphEQ::AGraphEQ(audioMasterCallback host) : EffectShell(host, kIdentity) {}

double AGraphEQ::RealOf(int32_t index) const {
  if (index == kOutput || index == kInput) return framework::GainToLevel(Real(index), kTopDb[index]);
  return Real(index);
}

void AGraphEQ::ApplyParameter(int32_t index, float value) {
  const double real = RealOf(index);
  if (index == kOnOff) {
    bank_.SetEnabled(value == 1.0f ? 1 : 0);
  } else if (index == kOutput) {
    bank_.SetOutputGain(static_cast<float>(framework::ToFixed(real) / 65536.0));
  } else if (index == kInput) {
    bank_.SetInputGain(static_cast<float>(framework::ToFixed(real) / 65536.0));
  } else if (index >= kFirstGain && index < kFirstQ) {
    bank_.SetBandGain(index - kFirstGain, framework::ToFixed(real));
  } else if (index >= kFirstQ && index < kNumParams) {
    bank_.SetBandQ(index - kFirstQ, framework::ToFixed(real));
  }
}

void AGraphEQ::getParameterName(int32_t index, char* text) {
  if (index < 0 || index >= kNumParams) return;
  // Band names run past the eight characters VST 2 suggests; hosts get them whole.
  if (index < kFirstGain)
    std::snprintf(text, 16, "%s", index == kOnOff ? "ON/OFF" : index == kOutput ? "Output" : "Input");
  else if (index < kFirstQ)
    std::snprintf(text, 16, "Gain %s", kBandLabels[index - kFirstGain]);
  else
    std::snprintf(text, 16, "Q %s", kBandLabels[index - kFirstQ]);
}

void AGraphEQ::getParameterDisplay(int32_t index, char* text) {
  if (index < 0 || index >= kNumParams) return;
  char buffer[32];
  if (index == kOnOff)
    std::snprintf(buffer, sizeof buffer, "%s", Live(kOnOff) == 1.0f ? "ON" : "OFF");
  else if (index == kOutput || index == kInput)
    framework::FormatLevel(buffer, sizeof buffer, RealOf(index));
  else
    std::snprintf(buffer, sizeof buffer, "%.1f", RealOf(index));
  vst2::CopyText(text, buffer, kVstMaxParamStrLen);
}

double AGraphEQ::GetParameterReal(int32_t index) const {
  if (index == kOnOff) return Live(kOnOff);
  const double real = RealOf(index);
  return real < 0 ? real - 0.05 : real + 0.05;
}

void AGraphEQ::GetParamDisplayRange(int32_t index, double* lo, double* hi) const {
  const framework::ParamRange& row = kTables.ranges[std::clamp(index, 0, kNumParams - 1)];
  *lo = row.min;
  *hi = row.max;
  if (index == kOutput || index == kInput) {
    *lo = framework::GainToLevel(row.min, kTopDb[index]);
    *hi = framework::GainToLevel(row.max, kTopDb[index]);
  }
}

void AGraphEQ::SetParameterFromTypedValue(int32_t index, double real) {
  if (index <= kOnOff || index >= kNumParams) return;
  if (index == kOutput || index == kInput) real = framework::LevelToGain(real, kMaxGain[index]);
  SetParameterFromText(index, real);
}

void AGraphEQ::suspend() {
  bank_.SetEnabled(0);
  EffectShell::suspend();
}

void AGraphEQ::resume() {
  bank_.SetEnabled(1);
  EffectShell::resume();
}

void AGraphEQ::Reconfigure() {
  std::lock_guard<std::recursive_mutex> hold(bank_.Lock());
  bank_.SetSampleRate(static_cast<int32_t>(Format().nSamplesPerSec));
  bank_.RebuildSections();
  bank_.AllocateBuffers(getBlockSize());
}

void AGraphEQ::ProcessBlock(float** inputs, float** outputs, int32_t frames) { bank_.Process(inputs, frames, outputs); }
