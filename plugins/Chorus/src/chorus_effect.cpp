#include "chorus/ChorusEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "framework/BoundedChunk.h"

namespace chorus {
namespace {

// Ten rows: the tenth, all zero, stands for the dry slot.
const framework::ParamRange kRanges[kNumParams + 1] = {
    {0.0, 1.0, 1.0, 1},   {0.001, 2.0, 1.0, 0}, {0.001, 1.0, 1.0, 0}, {0.0, 2000.0, 0.0, 0}, {0.0, 200.0, 0.1, 0},
    {0.1, 10.0, 0.1, 0},  {0.0, 1.0, 0.0, 0},   {0.0, 1.0, 0.0, 1},   {0.0, 1.0, 0.5, 0},    {0.0, 0.0, 0.0, 0},
};
const float kDefaults[kNumParams] = {1.0f, 0.49975f, 1.0f, 0.0f, 0.0005f, 0.0f, 0.0f, 0.0f, 0.5f};
const char* const kNames[kNumParams] = {"ON/OFF", "Output", "Input",     "PreDelay", "Depth",
                                        "Rate",   "FeedBack", "PhaseSync", "WetLevel"};
const char* const kLabels[kNumParams] = {"", "dB", "dB", "ms", "cent", "Hz", "%", "", "%"};

const framework::EffectIdentity kIdentity = {
    "ChorusDef.fxb", "Chorus", ChorusEffect::kUniqueId, 1000, 1, kNumPrograms, kNumParams, kNumParams,
    {kRanges, kNumParams}, kDefaults, kNames, kLabels, false};

constexpr double kMaxRate = 192000.0;

}  // namespace

ChorusEffect::ChorusEffect(audioMasterCallback host) : EffectShell(host, kIdentity) {
  format_.wFormatTag = 3;
  format_.nChannels = 2;
  format_.nSamplesPerSec = 44100;
  format_.nAvgBytesPerSec = 44100 * 8;
  format_.nBlockAlign = 8;
  format_.wBitsPerSample = 32;
}

double ChorusEffect::DenormalizeParam(int32_t index, double n) const {
  if (index < 0 || index >= kNumParams) return 0.0;
  const framework::ParamRange& r = kRanges[index];
  if (r.isStepped != 0) return std::min(std::floor(n * (r.max - r.min) + 0.5), r.max);
  const double v = std::clamp(r.min + n * (r.max - r.min), r.min, r.max);
  if (index == kOutput || index == kInput) return std::clamp(6.0 * std::log2(v), -100.0, index == kOutput ? 6.0 : 0.0);
  return v;
}

int32_t ChorusEffect::ParamToFixed(int32_t index, double n) const {
  if (index < 0 || index > kNumParams) return 0;
  if (index == kNumParams) return static_cast<int32_t>(n * 65536.0);  // the dry slot, 0..1
  const double v = DenormalizeParam(index, n);
  if (kRanges[index].isStepped != 0) return static_cast<int32_t>(v);
  return static_cast<int32_t>(v * 65536.0);
}

int32_t ChorusEffect::canDo(char* text) {
  if (text != nullptr && std::strcmp(text, "bypass") == 0) return 1;
  return EffectShell::canDo(text);
}

void ChorusEffect::suspend() {
  EffectShell::suspend();
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  core_.SetActive(0);
  core_.SetFormat(format_);  // clears the line
}

void ChorusEffect::resume() {
  EffectShell::resume();
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  core_.SetActive(1);
}

void ChorusEffect::OnSampleRate(double rate) {
  // The core runs at most at 192 kHz; above it the LFO rate is scaled to keep its speed.
  rateScale_ = rate > kMaxRate ? kMaxRate / rate : 1.0;
  const double coreRate = std::min(rate, kMaxRate);
  format_.nSamplesPerSec = static_cast<DWORD>(coreRate);
  format_.nAvgBytesPerSec = format_.nSamplesPerSec * 8;
  core_.SetFormat(format_);
  core_.SetRate(ParamToFixed(kRate, Live(kRate) * rateScale_));
}

void ChorusEffect::setParameter(int32_t index, float value) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  EffectShell::setParameter(index, value);
}

void ChorusEffect::ApplyParameter(int32_t index, float value) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  const int32_t f = ParamToFixed(index, value);
  switch (index) {
    case kOnOff: core_.SetActive(static_cast<int32_t>(value)); break;
    case kOutput: core_.SetOutputGain(f); break;
    case kInput: core_.SetInputGain(f); break;
    case kPreDelay: core_.SetPreDelay(f); break;
    case kDepth: core_.SetDepth(f); break;
    case kRate: core_.SetRate(ParamToFixed(kRate, value * rateScale_)); break;
    case kFeedback: core_.SetFeedback(f); break;
    case kPhaseSync: core_.SetPhaseSync(f); break;
    case kWetLevel:
      core_.SetWet(f);
      core_.SetDry(ParamToFixed(kNumParams, 1.0 - value));
      break;
    default: break;
  }
}

void ChorusEffect::ProcessBlock(float** inputs, float** outputs, int32_t frames) {
  if (frames <= 0) return;
  const double g = std::clamp(std::pow(2.0, DenormalizeParam(kInput, Live(kInput)) / 6.0), 0.001, 1.0);
  for (int c = 0; c < 2; ++c) {
    for (int32_t i = 0; i < frames; ++i) {
      inPeak_[c] = std::max(inPeak_[c], static_cast<float>(std::fabs(inputs[c][i]) * g));
      outputs[c][i] = inputs[c][i];
    }
  }
  if (Live(kOnOff) != 0.0f) {
    core_.Process(outputs, frames, outputs);
    for (int c = 0; c < 2; ++c)
      for (int32_t i = 0; i < frames; ++i) outPeak_[c] = std::max(outPeak_[c], std::fabs(outputs[c][i]));
  } else {
    outPeak_[0] = inPeak_[0];
    outPeak_[1] = inPeak_[1];
  }
}

void ChorusEffect::getParameterDisplay(int32_t index, char* text) {
  if (text == nullptr || index < 0 || index >= kNumParams) return;
  char buffer[32];
  const float n = Live(index);
  switch (index) {
    case kOnOff: std::snprintf(buffer, sizeof buffer, "%s", n == 1.0f ? "ON" : "OFF"); break;
    case kPhaseSync: std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(DenormalizeParam(index, n))); break;
    case kFeedback:
    case kWetLevel: std::snprintf(buffer, sizeof buffer, "%.1f", DenormalizeParam(index, n) * 100.0); break;
    default:
      std::snprintf(buffer, sizeof buffer, "%.1f", DenormalizeParam(index, n));
      if ((index == kOutput || index == kInput) && std::strcmp(buffer, "-0.0") == 0)
        std::snprintf(buffer, sizeof buffer, "0.0");
      break;
  }
  vst2::CopyText(text, buffer, kVstMaxParamStrLen);
}

int32_t ChorusEffect::setChunk(void* data, int32_t size, bool isPreset) {
  return framework::SetBoundedChunk(*this, data, size, isPreset);
}

}  // namespace chorus
