#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "reverb/ReverbEffect.h"

namespace reverb {

namespace {

const framework::ParamRange kRanges[kNumParams] = {
    {0.0, 1.0, 1.0, 1},     {0.001, 2.0, 1.0, 0}, {0.001, 1.0, 1.0, 0},  {5.0, 50.0, 30.0, 0},  {0.05, 30.0, 1.0, 0},
    {0.0, 500.0, 80.0, 0},  {0.0, 100.0, 50.0, 0}, {100.0, 20000.0, 5000.0, 0}, {0.0, 100.0, 50.0, 0}};
const framework::ParamTable kTable{kRanges, kNumParams};

struct Defaults {
  float values[kNumParams];
  Defaults() {
    for (int32_t i = 0; i < kNumParams; ++i) values[i] = static_cast<float>(kTable.NormalizeParam(i, kRanges[i].spare));
  }
};
const Defaults kDefaults;

const char* const kNames[kNumParams] = {"ON/OFF",  "Output", "Input",  "RoomSize", "ReverbTime",
                                        "PreDelay", "Density", "HFDump", "Balance"};
const char* const kLabels[kNumParams] = {"", "dB", "dB", "m", "sec", "ms", "%", "Hz", "%"};

const framework::EffectIdentity kIdentity = {
    "RevDef.fxb", "Reverb", AReverb::kUniqueId, 1000, 1, 32, kNumParams, kNumParams, kTable,
    kDefaults.values, kNames, kLabels, false};

}  // namespace

AReverb::AReverb(audioMasterCallback host) : EffectShell(host, kIdentity) {
  for (int32_t i = 1; i < kNumParams; ++i) display_[i] = static_cast<float>(DenormalizeParam(i, kDefaults.values[i]));
}

double AReverb::DenormalizeParam(int32_t index, double x) {
  const double v = kTable.ParamToReal(index, x);
  if (index == kOutput) return std::clamp(6.0 * std::log2(v), -100.0, 6.0);
  if (index == kInput) return std::clamp(6.0 * std::log2(v), -100.0, 0.0);
  return v;
}

int32_t AReverb::ParamToFixed(int32_t index, double x) {
  if (index < 0 || index >= kNumParams) return 0;
  if (kRanges[index].isStepped != 0) return static_cast<int32_t>(DenormalizeParam(index, x));
  const auto user = static_cast<float>(DenormalizeParam(index, x));
  return static_cast<int32_t>(static_cast<double>(user) * 65536.0);
}

void AReverb::setParameter(int32_t index, float value) {
  // Values come from hosts and chunks: one outside 0..1 (or not a number)
  // would overflow the conversions to the core's integers.
  EffectShell::setParameter(index, std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f));
}

void AReverb::ApplyParameter(int32_t index, float value) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  if (index == kOnOff) {
    core_.SetActive(static_cast<int32_t>(value));
    return;
  }
  display_[index] = static_cast<float>(DenormalizeParam(index, value));
  const int32_t fixed = ParamToFixed(index, value);
  switch (index) {
    case kOutput: core_.SetOutputLevel(fixed); break;
    case kInput: core_.SetInputLevel(fixed); break;
    case kRoomSize: core_.SetRoomSize(fixed); break;
    case kReverbTime: core_.SetReverbTime(fixed); break;
    case kPreDelay: core_.SetPreDelay(fixed); break;
    case kDensity: core_.SetDensity(fixed); break;
    case kHFDump: core_.SetHFDump(fixed); break;
    case kBalance: core_.SetBalance(fixed); break;
    default: break;
  }
}

void AReverb::suspend() {
  EffectShell::suspend();
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  core_.SetActive(0);
  core_.SetFormat(&Format());
}

void AReverb::resume() {
  {
    std::lock_guard<std::recursive_mutex> hold(EffectLock());
    core_.SetActive(1);
  }
  EffectShell::resume();
}

void AReverb::OnSampleRate(double) { core_.SetFormat(&Format()); }

void AReverb::ResetMeters() {
  inPeak_[0] = inPeak_[1] = outPeak_[0] = outPeak_[1] = 0.0f;
}

void AReverb::ProcessBlock(float** inputs, float** outputs, int32_t frames) {
  ResetMeters();
  const auto g = static_cast<float>(std::clamp(std::pow(2.0, display_[kInput] / 6.0), 0.001, 1.0));
  for (int32_t c = 0; c < 2; ++c)
    for (int32_t i = 0; i < frames; ++i) {
      inPeak_[c] = std::max(inPeak_[c], std::fabs(inputs[c][i]) * g);
      outputs[c][i] = inputs[c][i];
    }
  if (Live(kOnOff) != 0.0f) {
    int32_t processed = 0;
    core_.Process(outputs, frames, outputs, &processed);
    for (int32_t c = 0; c < 2; ++c)
      for (int32_t i = 0; i < frames; ++i) outPeak_[c] = std::max(outPeak_[c], std::fabs(outputs[c][i]));
  } else {
    outPeak_[0] = inPeak_[0];
    outPeak_[1] = inPeak_[1];
  }
}

void AReverb::GetPeaks(float in[2], float out[2]) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  for (int32_t c = 0; c < 2; ++c) {
    in[c] = inPeak_[c];
    out[c] = outPeak_[c];
  }
}

void AReverb::getParameterDisplay(int32_t index, char* text) {
  if (index < 0 || index >= kNumParams || text == nullptr) return;
  char buffer[32];
  if (index == kOnOff) {
    std::snprintf(buffer, sizeof buffer, "%s", Live(kOnOff) == 1.0f ? "ON" : "OFF");
  } else {
    std::snprintf(buffer, sizeof buffer, index == kReverbTime ? "%.2f" : "%.1f", static_cast<double>(display_[index]));
    if (std::strcmp(buffer, "-0.0") == 0) std::strcpy(buffer, "0.0");
  }
  vst2::CopyText(text, buffer, kVstMaxParamStrLen);
}

int32_t AReverb::canDo(char* text) {
  if (text != nullptr && std::strcmp(text, "bypass") == 0) return 1;
  return EffectShell::canDo(text);
}

}  // namespace reverb
