#include "moddelay/ModDelayEffect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "framework/BoundedChunk.h"
#include "framework/OlderKitText.h"

namespace moddelay {
namespace {

const framework::EffectIdentity kIdentity = {
    "ModDelayDef.fxb", "ModDelay", ModDelayEffect::kUniqueId, 1000, 1, kNumPrograms, kNumParams, kNumParams,
    {kRanges, kNumParams}, kDefaults, kNames, kLabels, true};

}  // namespace

ModDelayEffect::ModDelayEffect(audioMasterCallback host) : EffectShell(host, kIdentity) {
  for (int32_t i = 0; i < kNumParams; ++i) Param(i).Assign(kDescriptors[i]);
  outputGain_.Assign(kOutputGainDescriptor);
  inputGain_.Assign(kInputGainDescriptor);
  engine_.SetStereo(true);
  engine_.SetRange(16000.0f);
  engine_.SetSampleRate(44100);
  DesignHighPass();
  DesignLowPass();
}

const framework::CParamValue& ModDelayEffect::Record(int32_t id) const {
  if (id == kOutputGainId) return outputGain_;
  if (id == kInputGainId) return inputGain_;
  return params_[static_cast<size_t>(std::clamp(id, 0, kNumParams - 1))];
}

int32_t ModDelayEffect::canDo(char* text) {
  if (text != nullptr && std::strcmp(text, "receiveVstTimeInfo") == 0) return 1;
  return EffectShell::canDo(text);
}

// The host's suspend and resume switch the current ON/OFF value, not the program's.
void ModDelayEffect::suspend() {
  {
    std::lock_guard<std::recursive_mutex> hold(EffectLock());
    Param(kOnOff).value = 0.0f;
  }
  EffectShell::suspend();
}

void ModDelayEffect::resume() {
  {
    std::lock_guard<std::recursive_mutex> hold(EffectLock());
    Param(kOnOff).value = 1.0f;
  }
  EffectShell::resume();
}

void ModDelayEffect::SizeBlocks(int32_t frames) {
  if (frames <= 0) return;
  blockFrames_ = frames;
  for (int c = 0; c < 2; ++c) {
    dry_[c].assign(static_cast<size_t>(frames), 0.0);
    wet_[c].assign(static_cast<size_t>(frames), 0.0);
    filt_[c].assign(static_cast<size_t>(frames), 0.0);
  }
}

void ModDelayEffect::OnBlockSize(int32_t frames) { SizeBlocks(frames); }

void ModDelayEffect::OnSampleRate(double rate) {
  sampleRate_ = static_cast<int32_t>(rate);
  engine_.SetSampleRate(sampleRate_);
  DesignHighPass();
  DesignLowPass();
}

void ModDelayEffect::DesignHighPass() {
  for (auto& f : highPass_) f.Design(sampleRate_, Param(kHpfFreq).GetDisplayValue(), 0.0, 1.0, framework::kBiquadHighPass);
}

void ModDelayEffect::DesignLowPass() {
  for (auto& f : lowPass_) f.Design(sampleRate_, Param(kLpfFreq).GetDisplayValue(), 0.0, 1.0, framework::kBiquadLowPass);
}

float ModDelayEffect::getParameter(int32_t index) {
  return index >= 0 && index < kNumParams ? Param(index).value : 0.0f;
}

void ModDelayEffect::setParameter(int32_t index, float value) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  if (index == kOutputGainId || index == kInputGainId) {
    SetGainRecord(index, value);
    return;
  }
  EffectShell::setParameter(index, value);
}

void ModDelayEffect::SetGainRecord(int32_t id, float value) {
  const bool output = id == kOutputGainId;
  framework::CParamValue& gain = output ? outputGain_ : inputGain_;
  gain.value = value;
  framework::CParamValue level = Param(output ? kOutputLevel : kInputLevel);
  const auto grid = static_cast<int32_t>(10.0 * 6.0 * std::log2(gain.GetDisplayValue()));
  level.SetIntValue(std::clamp(grid, -593, output ? 60 : 0));
  fromGainRecord_ = true;
  EffectShell::setParameter(output ? kOutputLevel : kInputLevel, level.value);
  fromGainRecord_ = false;
}

void ModDelayEffect::ApplyTempoToDelay(bool store) {
  const int32_t bpm = Param(kBpm).GetIntValue() / 10;
  const int32_t note = std::clamp(Param(kNote).GetIntValue(), 0, 9);
  const double ms = kNoteTicks[note] / 480.0 * (60000.0 / bpm);
  if (!(ms > 0.0 && ms < 8000.0)) return;
  const auto normalised = static_cast<float>(std::clamp(ms, 0.0, 8000.0) / 8000.0);
  if (store) {
    EffectShell::setParameter(kDelayTime, normalised);  // stores and hands the whole milliseconds on
  } else {
    Param(kDelayTime).value = normalised;
    engine_.SetDelayTime(Param(kDelayTime).GetDisplayValue());
  }
}

void ModDelayEffect::ApplyParameter(int32_t index, float value) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  Param(index).value = value;
  switch (index) {
    case kOnOff:
      if (value == 0.0f) engine_.Reset();
      break;
    case kOutputLevel:
    case kInputLevel: {
      if (fromGainRecord_) break;
      const bool output = index == kOutputLevel;
      const double g = std::pow(2.0, Param(index).GetDisplayValue() / 6.0);
      (output ? outputGain_ : inputGain_).SetIntValue(std::clamp(static_cast<int32_t>(1000.0 * g), 1, output ? 2000 : 1000));
      break;
    }
    case kDelayTime: engine_.SetDelayTime(Param(index).GetDisplayValue()); break;
    case kFeedback: engine_.SetFeedback(value); break;
    case kDepth:
      engine_.depth = value;
      engine_.UpdateModulation();
      break;
    case kRate:
      engine_.rateHz = Param(index).GetDisplayValue();
      engine_.UpdateModulation();
      break;
    case kHpfFreq: DesignHighPass(); break;
    case kLpfFreq: DesignLowPass(); break;
    case kNote:
      if (Param(kTimeMode).GetIntValue() == kModeBpm) ApplyTempoToDelay(true);
      break;
    case kBpm:
      if (Param(kTimeMode).GetIntValue() == kModeBpm) {
        ApplyTempoToDelay(true);
        engine_.SetDelayTime(Param(kDelayTime).GetDisplayValue());
      }
      break;
    case kTimeMode:
      if (!EditorWindowOpen()) break;
      if (Param(index).GetIntValue() == kModeBpm) ApplyTempoToDelay(true);
      else if (Param(index).GetIntValue() == kModeMs) EffectShell::setParameter(kDelayTime, Param(kDelayTime).value);
      break;
    default: break;  // the switches are read per block
  }
}

void ModDelayEffect::ProcessBlock(float** inputs, float** outputs, int32_t frames) {
  if (frames <= 0) return;
  if (Param(kOnOff).GetIntValue() == 0) {
    for (int c = 0; c < 2; ++c)
      if (inputs[c] != outputs[c]) std::memmove(outputs[c], inputs[c], static_cast<size_t>(frames) * sizeof(float));
    return;
  }
  if (frames > blockFrames_) SizeBlocks(frames);
  const double gIn = inputGain_.GetDisplayValue();
  // The peaks in locals: the float stores below could alias the members, which would reload them per sample.
  for (int c = 0; c < 2; ++c) {
    double* dry = dry_[c].data();
    float peak = inPeak_[c];
    for (int32_t i = 0; i < frames; ++i) {
      dry[i] = inputs[c][i] * gIn;
      peak = std::max(peak, static_cast<float>(std::fabs(dry[i])));
    }
    inPeak_[c] = peak;
  }
  if (Param(kTimeMode).GetIntValue() == kModeHost && getHostCallback() != nullptr) {
    const intptr_t t = HostCall(audioMasterTempoAt, 0, 0);
    const auto bpm10 = static_cast<int32_t>(std::clamp<intptr_t>(t / 10000 * 10, 300, 5000));
    Param(kBpm).SetIntValue(bpm10);
    ApplyTempoToDelay(false);
  }
  engine_.Process(dry_[0].data(), dry_[1].data(), wet_[0].data(), wet_[1].data(), frames);
  double* cur[2] = {wet_[0].data(), wet_[1].data()};
  double* other[2] = {filt_[0].data(), filt_[1].data()};
  if (Param(kHpfOn).GetIntValue() != 0) {
    for (int c = 0; c < 2; ++c) highPass_[c].ProcessDouble(cur[c], other[c], frames);
    std::swap(cur, other);
  }
  if (Param(kLpfOn).GetIntValue() != 0) {
    for (int c = 0; c < 2; ++c) lowPass_[c].ProcessDouble(cur[c], other[c], frames);
    std::swap(cur, other);
  }
  const double b = Param(kBalance).value;
  const double g = outputGain_.GetDisplayValue();
  for (int c = 0; c < 2; ++c) {
    const double* dry = dry_[c].data();
    float peak = outPeak_[c];
    for (int32_t i = 0; i < frames; ++i) {
      const double out = (b * cur[c][i] + (1.0 - b) * dry[i]) * g;
      // The double tails would round to subnormal floats; they end in zeros.
      outputs[c][i] = framework::FlushTinyFloat(static_cast<float>(out));
      peak = std::max(peak, static_cast<float>(std::fabs(out)));
    }
    outPeak_[c] = peak;
  }
}

void ModDelayEffect::FormatParamText(const framework::CParamValue* record, char* text) const {
  if (record == nullptr) {
    vst2::CopyText(text, "0", kVstMaxParamStrLen);
    return;
  }
  framework::FormatRecordText(*record, ValueList(record->listIndex), text, kVstMaxParamStrLen);
}

void ModDelayEffect::getParameterDisplay(int32_t index, char* text) {
  if (index < 0 || index >= kNumParams || text == nullptr) return;
  FormatParamText(&Param(index), text);
}

bool ModDelayEffect::getParameterProperties(int32_t index, VstParameterProperties* p) {
  if (p == nullptr || index < 0 || index >= kNumParams) return false;
  framework::FillRecordProperties(Param(index), index, p);
  return true;
}

int32_t ModDelayEffect::setChunk(void* data, int32_t size, bool isPreset) {
  return framework::SetBoundedChunk(*this, data, size, isPreset);
}

}  // namespace moddelay
