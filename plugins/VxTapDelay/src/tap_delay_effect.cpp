#include "tapdelay/TapDelayEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "framework/BoundedChunk.h"

namespace tapdelay {
namespace {

framework::EffectIdentity MakeIdentity() {
  return {"TapDelayDef.fxb", "TapDelay", TapDelayEffect::kUniqueId, 1000, 1, kNumPrograms, kNumParams, kNumParams,
          {Ranges(), kNumParams}, Defaults(), Names(), Labels(), false};
}

bool InGroup(int32_t index, int32_t first) { return index >= first && index < first + kTaps; }

}  // namespace

TapDelayEffect::TapDelayEffect(audioMasterCallback host) : EffectShell(host, MakeIdentity()) {
  canDoubleReplacing();
  // The taps start on the default program's values.
  for (int32_t j = 0; j < kTaps; ++j) {
    tapMs_[j] = 10.0f;
    lines_[j].SetTime(10.0f);
    lines_[j].SetFeedback(0.0f);
  }
  SizeBlocks(256);
}

void TapDelayEffect::SizeBlocks(int32_t frames) {
  if (frames <= 0) return;
  blockFrames_ = frames;
  for (auto& tap : tapOut_)
    for (auto& block : tap) block.assign(static_cast<size_t>(frames), 0.0);
  for (auto& block : in_) block.assign(static_cast<size_t>(frames), 0.0);
  for (TapDelayLine& line : lines_) line.SetScratchSize(frames);
}

void TapDelayEffect::OnBlockSize(int32_t frames) { SizeBlocks(frames); }

void TapDelayEffect::OnSampleRate(double rate) {
  for (TapDelayLine& line : lines_) line.SetSampleRate(static_cast<int32_t>(rate));
}

void TapDelayEffect::ResetDsp() {
  const auto rate = static_cast<int32_t>(Format().nSamplesPerSec);
  for (TapDelayLine& line : lines_) line.SetSampleRate(rate);
}

int32_t TapDelayEffect::canDo(char* text) {
  if (text != nullptr && std::strcmp(text, "bypass") == 0) return 1;
  return EffectShell::canDo(text);
}

void TapDelayEffect::setParameter(int32_t index, float value) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  EffectShell::setParameter(index, value);
}

void TapDelayEffect::setProgram(int32_t program) {
  if (program < 0 || program >= kNumPrograms) return;
  curProgram_ = program;
  const uint8_t* record = WorkingBank().data() + static_cast<size_t>(program) * static_cast<size_t>(RecordBytes());
  auto apply = [&](int32_t index) {
    float v = 0.0f;
    std::memcpy(&v, record + static_cast<size_t>(RecordSlotOf(index)) * sizeof(float), sizeof v);
    setParameter(index, v);
  };
  apply(kOnOff);
  apply(kOutput);
  apply(kInput);
  for (int32_t j = 0; j < kTaps; ++j)
    for (int32_t group : {kDelayTime, kDelayGain, kDelayPan, kDelayOn, kFilterCutoff, kFilterType, kFilterGain,
                          kFilterQ, kFilterOn})
      apply(group + j);
  for (int32_t i = kFeedbackOn; i <= kSyncNote; ++i) apply(i);
  InvalidateModifiedIndicator();
}

double TapDelayEffect::DisplayDb(int32_t index) const {
  const double db = 6.0 * std::log2(Real(index));
  return std::clamp(db, -100.0, index == kInput ? 0.0 : 6.0);
}

void TapDelayEffect::ApplyParameter(int32_t index, float value) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  if (index == kOutput || index == kInput) {
    const float hi = index == kOutput ? 2.0f : 1.0f;
    const auto g = std::clamp(static_cast<float>(std::pow(2.0, DisplayDb(index) / 6.0)), 0.001f, hi);
    (index == kOutput ? outputGain_ : inputGain_) = g;
  } else if (InGroup(index, kDelayTime)) {
    const int32_t j = index - kDelayTime;
    tapMs_[j] = syncedMs_ >= 0.0f ? syncedMs_ : static_cast<float>(Real(index));
    lines_[j].SetTime(tapMs_[j]);
  } else if (InGroup(index, kDelayGain)) {
    const double db = std::clamp(6.0 * std::log2(Real(index)), -100.0, 6.0);
    lines_[index - kDelayGain].SetLevel(std::clamp(static_cast<float>(std::pow(2.0, db / 6.0)), 0.001f, 2.0f));
  } else if (InGroup(index, kDelayPan)) {
    lines_[index - kDelayPan].SetPan(value);
  } else if (InGroup(index, kFilterCutoff)) {
    lines_[index - kFilterCutoff].SetCutoff(static_cast<float>(Real(index)));
  } else if (InGroup(index, kFilterType)) {
    lines_[index - kFilterType].SetFilterType(static_cast<float>(Real(index)));
  } else if (InGroup(index, kFilterGain)) {
    lines_[index - kFilterGain].SetFilterGain(static_cast<float>(Real(index)));
  } else if (InGroup(index, kFilterQ)) {
    lines_[index - kFilterQ].SetQ(static_cast<float>(Real(index)));
  } else if (InGroup(index, kFilterOn)) {
    lines_[index - kFilterOn].SetFilterOn(value);
  } else if (index == kFeedbackOn) {
    for (TapDelayLine& line : lines_) line.SetFeedbackOn(value);
  } else if (index == kFeedback) {
    for (TapDelayLine& line : lines_) line.SetFeedback(value);
  }
}

void TapDelayEffect::FollowHostTempo() {
  const intptr_t answer = HostCall(audioMasterTempoAt, 0, 0);
  const double bpm = static_cast<double>(answer) / 10000.0;
  const auto noteIndex = static_cast<int32_t>(Real(kSyncNote));
  const double note = (60000.0 / bpm) / std::pow(2.0, noteIndex);  // a tempo of 0 gives no time at all
  for (int32_t j = 0; j < kTaps; ++j) {
    const auto t = static_cast<float>((j + 1) * note);
    if (!(t > 0.0f && t < 4000.0f) || t == tapMs_[j]) continue;
    syncedMs_ = t;
    EffectShell::setParameter(kDelayTime + j, t / 4000.0f);
    syncedMs_ = -1.0f;
  }
}

void TapDelayEffect::ProcessBlock(float** inputs, float** outputs, int32_t frames) {
  if (frames <= 0) return;
  if (Live(kOnOff) == 0.0f) {
    for (int c = 0; c < 2; ++c)
      if (inputs[c] != outputs[c]) std::memmove(outputs[c], inputs[c], static_cast<size_t>(frames) * sizeof(float));
    return;
  }
  if (frames > blockFrames_) SizeBlocks(frames);
  for (int c = 0; c < 2; ++c) {
    double* in = in_[c].data();
    for (int32_t i = 0; i < frames; ++i) {
      in[i] = static_cast<double>(inputs[c][i]) * inputGain_;
      inPeak_[c] = std::max(inPeak_[c], static_cast<float>(std::fabs(in[i])));
    }
  }
  if (Live(kTempoSync) == 1.0f && getHostCallback() != nullptr) FollowHostTempo();
  for (int32_t j = 0; j < kTaps; ++j)
    lines_[j].Process(in_[0].data(), in_[1].data(), tapOut_[j][0].data(), tapOut_[j][1].data(), frames);
  const double b = Live(kBalance);
  const double* on[kTaps][2] = {};
  int32_t active = 0;
  for (int32_t j = 0; j < kTaps; ++j)
    if (Live(kDelayOn + j) == 1.0f) {
      on[active][0] = tapOut_[j][0].data();
      on[active][1] = tapOut_[j][1].data();
      ++active;
    }
  for (int c = 0; c < 2; ++c) {
    const double* in = in_[c].data();
    for (int32_t i = 0; i < frames; ++i) {
      double taps = 0.0;
      for (int32_t k = 0; k < active; ++k) taps += on[k][c][i];
      const double out = ((1.0 - b) * in[i] + b * taps) * outputGain_;
      outputs[c][i] = static_cast<float>(out);
      outPeak_[c] = std::max(outPeak_[c], static_cast<float>(std::fabs(out)));
    }
  }
}

void TapDelayEffect::getParameterDisplay(int32_t index, char* text) {
  if (text == nullptr || index < 0 || index >= kNumParams) return;
  char buffer[32];
  if (index == kOnOff || InGroup(index, kDelayOn) || InGroup(index, kFilterOn) || index == kFeedbackOn ||
      index == kTempoSync) {
    std::snprintf(buffer, sizeof buffer, "%s", Live(index) == 1.0f ? "ON" : "OFF");
  } else if (InGroup(index, kFilterType)) {
    std::snprintf(buffer, sizeof buffer, "%s", kFilterTypeNames[std::clamp(static_cast<int32_t>(Real(index)), 0, 2)]);
  } else if (index == kSyncNote) {
    std::snprintf(buffer, sizeof buffer, "%s", kSyncNoteNames[std::clamp(static_cast<int32_t>(Real(index)), 0, 3)]);
  } else if (index == kOutput || index == kInput || InGroup(index, kDelayGain)) {
    const double db = InGroup(index, kDelayGain) ? std::clamp(6.0 * std::log2(Real(index)), -100.0, 6.0) : DisplayDb(index);
    std::snprintf(buffer, sizeof buffer, "%.1f", db);
    if (std::strcmp(buffer, "-0.0") == 0) std::snprintf(buffer, sizeof buffer, "0.0");
  } else if (InGroup(index, kDelayTime)) {
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(tapMs_[index - kDelayTime]));
  } else {
    std::snprintf(buffer, sizeof buffer, "%.1f", Real(index));
  }
  vst2::CopyText(text, buffer, kVstMaxParamStrLen);
}

int32_t TapDelayEffect::setChunk(void* data, int32_t size, bool isPreset) {
  return framework::SetBoundedChunk(*this, data, size, isPreset);
}

}  // namespace tapdelay
