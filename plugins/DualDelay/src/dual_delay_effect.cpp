#include "dualdelay/DualDelayEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "framework/BoundedChunk.h"
#include "framework/OlderKitText.h"

namespace dualdelay {
namespace {

const framework::EffectIdentity kIdentity = {
    "DualDelay.fxb", "DualDelay", DualDelayEffect::kUniqueId, 1000, 1, kNumPrograms, kNumParams, kNumParams,
    {kRanges, kNumParams}, kDefaults, kNames, kLabels, true};

Line LineOf(int32_t index) { return index < kDelayOnR ? kLeft : kRight; }

// The level law: 6 dB per doubling of the linear gain.
int32_t GainGridFromDb(float db, int32_t hi) {
  return std::clamp(static_cast<int32_t>(std::pow(2.0, db / 6.0) * 1000.0), 1, hi);
}

int32_t DbGridFromGain(float gain, int32_t hi) {
  return std::clamp(static_cast<int32_t>(6.0 * std::log2(gain) * 10.0), -593, hi);
}

}  // namespace

DualDelayEffect::DualDelayEffect(audioMasterCallback host) : EffectShell(host, kIdentity) {
  for (int32_t i = 0; i < kNumParams; ++i) Param(i).Assign(kDescriptors[i]);
  outputGain_.Assign(kOutputGainDescriptor);
  inputGain_.Assign(kInputGainDescriptor);
  canDoubleReplacing();
  OnBlockSize(256);
}

const framework::CParamValue& DualDelayEffect::Record(int32_t id) const {
  if (id == kOutputGainId) return outputGain_;
  if (id == kInputGainId) return inputGain_;
  return params_[static_cast<size_t>(std::clamp(id, 0, kNumParams - 1))];
}

void DualDelayEffect::suspend() {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  Param(kOnOff).value = 0.0f;
  engine_.SetLineActive(kLeft, false);
  engine_.SetLineActive(kRight, false);
  EffectShell::suspend();
}

// Both lines run again, whatever their own switches say.
void DualDelayEffect::resume() {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  Param(kOnOff).value = 1.0f;
  engine_.SetLineActive(kLeft, true);
  engine_.SetLineActive(kRight, true);
  EffectShell::resume();
}

void DualDelayEffect::OnSampleRate(double rate) { engine_.SetSampleRate(static_cast<int32_t>(rate)); }

void DualDelayEffect::OnBlockSize(int32_t frames) {
  if (frames <= 0) return;
  engine_.SetBlockSize(frames);
  for (auto& s : source_) s.assign(static_cast<size_t>(frames), 0.0f);
}

float DualDelayEffect::getParameter(int32_t index) {
  return index >= 0 && index < kNumParams ? Param(index).value : 0.0f;
}

void DualDelayEffect::setParameter(int32_t index, float value) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  if (index == kOutputGainId || index == kInputGainId) {
    SetGainRecord(index, value);
    return;
  }
  EffectShell::setParameter(index, value);
}

void DualDelayEffect::setProgram(int32_t program) {
  if (program < 0 || program >= kNumPrograms) return;
  // Link first, so that the line settings that follow mirror as they load.
  curProgram_ = program;
  float link = 0.0f;
  std::memcpy(&link, WorkingBank().data() + static_cast<size_t>(program) * static_cast<size_t>(RecordBytes()) +
                         kLink * sizeof(float),
              sizeof link);
  setParameter(kLink, link);
  EffectShell::setProgram(program);
}

void DualDelayEffect::SetGainRecord(int32_t id, float value) {
  const bool output = id == kOutputGainId;
  framework::CParamValue& gain = output ? outputGain_ : inputGain_;
  gain.value = value;
  framework::CParamValue level = Param(output ? kOutputLevel : kInputLevel);
  level.SetIntValue(DbGridFromGain(gain.GetDisplayValue(), output ? 60 : 0));
  fromGainRecord_ = true;
  EffectShell::setParameter(output ? kOutputLevel : kInputLevel, level.value);
  fromGainRecord_ = false;
}

void DualDelayEffect::SetParameterUnlinked(int32_t index, float value) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  unlinked_ = true;
  if (index >= kDelayOnL && index <= kPanR) {
    EffectShell::setParameter(index, value);
  } else if (index >= 0 && index < kNumParams) {
    Param(index).value = value;
  }
  unlinked_ = false;
}

void DualDelayEffect::Automate(int32_t index, float value) {
  if (getHostCallback() != nullptr) getHostCallback()(getAeffect(), audioMasterAutomate, index, 0, nullptr, value);
}

void DualDelayEffect::CopyLeftToRight(bool report) {
  static const int32_t kCopied[] = {kDelayOnL, kTimeModeL, kDelayTimeL, kBpmL, kNoteL, kFeedbackL, kWetL, kPanL};
  for (int32_t left : kCopied) {
    const int32_t right = left + kLineParams;
    const float v = left == kPanL ? 1.0f - Param(left).value : Param(left).value;
    SetParameterUnlinked(right, v);
    if (report) Automate(right, v);
  }
}

void DualDelayEffect::SetParameterFromEditor(int32_t index, float value) {
  setParameter(index, value);
  const int32_t hostIndex = index == kOutputGainId ? kOutputLevel : index == kInputGainId ? kInputLevel : index;
  if (hostIndex < 0 || hostIndex >= kNumParams) return;
  Automate(hostIndex, Param(hostIndex).value);
  if (Param(kLink).value == 1.0f) {
    if (index == kLink) {
      CopyLeftToRight(true);
    } else if (index >= kDelayOnL && index <= kPanR) {
      const int32_t partner = index < kDelayOnR ? index + kLineParams : index - kLineParams;
      const float v = (index == kPanL || index == kPanR) ? 1.0f - value : value;
      SetParameterUnlinked(partner, v);
      Automate(partner, v);
    }
  }
}

void DualDelayEffect::ApplyDelayTime(Line line) {
  const float ms = Param(line == kLeft ? kDelayTimeL : kDelayTimeR).GetDisplayValue();
  if (ms != engine_.DelayMs(line)) {
    engine_.SetDelayMs(line, ms);
    engine_.ResizeLine(line);
  }
}

void DualDelayEffect::ApplyTempoToDelay(Line line) {
  const int32_t base = line == kLeft ? 0 : kLineParams;
  const auto bpm = static_cast<float>(Param(kBpmL + base).GetIntValue() / 10);
  const int32_t note = std::clamp(Param(kNoteL + base).GetIntValue(), 0, 9);
  const auto ms = static_cast<float>(kNoteTicks[note] / 480.0 * (60000.0 / bpm));
  if (!(ms > 0.0f) || !(ms < 8000.0f)) return;
  Param(kDelayTimeL + base).value = std::clamp(ms, 0.0f, 8000.0f) / 8000.0f;
  ApplyDelayTime(line);
}

void DualDelayEffect::ApplyParameter(int32_t index, float value) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  Param(index).value = value;
  const Line line = LineOf(index);
  const int32_t base = line == kLeft ? 0 : kLineParams;
  switch (index) {
    case kOnOff:
      engine_.SetLineActive(kLeft, value == 1.0f);
      engine_.SetLineActive(kRight, value == 1.0f);
      break;
    case kOutputLevel:
      if (!fromGainRecord_) outputGain_.SetIntValue(GainGridFromDb(Param(index).GetDisplayValue(), 2000));
      break;
    case kInputLevel:
      if (!fromGainRecord_) inputGain_.SetIntValue(GainGridFromDb(Param(index).GetDisplayValue(), 1000));
      break;
    case kDelayOnL:
    case kDelayOnR: engine_.SetLineActive(line, value == 1.0f); break;
    case kTimeModeL:
    case kTimeModeR:
      if (Param(index).GetIntValue() == kModeBpm) ApplyTempoToDelay(line);
      break;
    case kDelayTimeL:
    case kDelayTimeR: ApplyDelayTime(line); break;
    case kBpmL:
    case kBpmR:
    case kNoteL:
    case kNoteR:
      if (Param(kTimeModeL + base).GetIntValue() == kModeBpm) ApplyTempoToDelay(line);
      break;
    case kFeedbackL:
    case kFeedbackR: engine_.SetFeedback(line, value); break;
    case kFeedbackToRight:
    case kFeedbackToLeft: engine_.SetCrossFeed(line, value); break;
    case kWetL:
    case kWetR: engine_.SetWet(line, value); break;
    case kPanL:
    case kPanR: engine_.SetPan(line, value); break;
    case kHpfOn: engine_.SetHighPassOn(value == 1.0f); break;
    case kLpfOn: engine_.SetLowPassOn(value == 1.0f); break;
    case kHpfFreq:
      engine_.SetHighPassHz(Param(index).GetDisplayValue());
      engine_.DesignHighPass();
      break;
    case kLpfFreq:
      engine_.SetLowPassHz(Param(index).GetDisplayValue());
      engine_.DesignLowPass();
      break;
    case kLink:
      if (value == 1.0f) CopyLeftToRight(true);
      return;
    default: return;
  }
  if (!unlinked_ && Param(kLink).value == 1.0f && index >= kDelayOnL && index <= kPanR) {
    const int32_t partner = index < kDelayOnR ? index + kLineParams : index - kLineParams;
    SetParameterUnlinked(partner, (index == kPanL || index == kPanR) ? 1.0f - value : value);
  }
}

void DualDelayEffect::ProcessBlock(float** inputs, float** outputs, int32_t frames) {
  if (frames <= 0) return;
  if (Param(kOnOff).GetIntValue() == 0) {
    for (int c = 0; c < 2; ++c)
      if (inputs[c] != outputs[c]) std::memmove(outputs[c], inputs[c], static_cast<size_t>(frames) * sizeof(float));
    return;
  }
  if (getHostCallback() != nullptr) {
    const intptr_t answer = HostCall(audioMasterTempoAt, 0, 0);
    const float tempo10 = static_cast<float>(answer / 10000) * 10.0f;
    for (Line line : {kLeft, kRight}) {
      const int32_t base = line == kLeft ? 0 : kLineParams;
      if (Param(kTimeModeL + base).GetIntValue() != kModeHost) continue;
      Param(kBpmL + base).SetIntValue(static_cast<int32_t>(std::clamp(tempo10, 300.0f, 5000.0f)));
      ApplyTempoToDelay(line);
    }
  }
  if (static_cast<int32_t>(source_[0].size()) < frames)
    for (auto& s : source_) s.assign(static_cast<size_t>(frames), 0.0f);
  float* l = source_[0].data();
  float* r = source_[1].data();
  const float gIn = inputGain_.GetDisplayValue();
  const int32_t selL = Param(kInputSelL).GetIntValue();
  const int32_t selR = Param(kInputSelR).GetIntValue();
  for (int32_t i = 0; i < frames; ++i) {
    float a = inputs[0][i] * gIn;
    float b = inputs[1][i] * gIn;
    inPeak_[0] = std::max(inPeak_[0], std::fabs(a));
    inPeak_[1] = std::max(inPeak_[1], std::fabs(b));
    // Left first: the right source reads the already selected left.
    if (selL == 1) a = b;
    else if (selL == 2) a = (b + a) * 0.5f;
    if (selR == 0) b = a;
    else if (selR == 2) b = (a + b) * 0.5f;
    l[i] = a;
    r[i] = b;
  }
  engine_.Process(l, r, outputs[0], outputs[1], frames);
  const float gOut = outputGain_.GetDisplayValue();
  for (int c = 0; c < 2; ++c)
    for (int32_t i = 0; i < frames; ++i) {
      outputs[c][i] *= gOut;
      outPeak_[c] = std::max(outPeak_[c], std::fabs(outputs[c][i]));
    }
}

void DualDelayEffect::FormatParamText(const framework::CParamValue* record, char* text) const {
  if (record == nullptr) {
    vst2::CopyText(text, "0", kVstMaxParamStrLen);
    return;
  }
  framework::FormatRecordText(*record, ValueList(record->listIndex), text, kVstMaxParamStrLen);
}

void DualDelayEffect::getParameterDisplay(int32_t index, char* text) {
  if (index < 0 || index >= kNumParams || text == nullptr) return;
  FormatParamText(&Param(index), text);
}

bool DualDelayEffect::getParameterProperties(int32_t index, VstParameterProperties* p) {
  if (p == nullptr || index < 0 || index >= kNumParams) return false;
  framework::FillRecordProperties(Param(index), index, p);
  return true;
}

int32_t DualDelayEffect::setChunk(void* data, int32_t size, bool isPreset) {
  return framework::SetBoundedChunk(*this, data, size, isPreset);
}

}  // namespace dualdelay
