#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/PresetFolder.h"
#include "impulsereverb/ImpulseReverbParams.h"

namespace impulsereverb {

namespace {

// Where this module's file lies, ending in a separator; empty when unknown.
void ModuleFolder(char* out) {
  out[0] = '\0';
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) == 0 || info.dli_fname == nullptr) return;
  const char* slash = std::strrchr(info.dli_fname, '/');
  if (slash == nullptr) return;
  const auto n = static_cast<size_t>(slash - info.dli_fname) + 1;
  if (n >= framework::kFolderTextSize) return;
  std::memcpy(out, info.dli_fname, n);
  out[n] = '\0';
}

float Pow10(int32_t decimals) {
  float scale = 1.0f;
  for (int32_t i = 0; i < decimals; ++i) scale *= 10.0f;
  return scale;
}

}  // namespace

AImpulseReverb::AImpulseReverb(audioMasterCallback host, bool threadedEngine)
    : AudioEffectX(host, kNumPrograms, kNumParams), engine_(threadedEngine) {
  for (int32_t i = 0; i < kNumParams; ++i) params_[i].Assign(kDescriptors[i]);
  outputGain_.Assign(kEditorDescriptors[0]);
  inputGain_.Assign(kEditorDescriptors[1]);
  graph_.Assign(kEditorDescriptors[2]);
}

AImpulseReverb::~AImpulseReverb() = default;

void AImpulseReverb::FinishConstruction() {
  BuildDefaultPrograms(&working_);
  BuildDefaultPrograms(&saved_);
  BuildDefaultPrograms(&factory_);
  ModuleFolder(moduleFolder_);
  std::memcpy(pluginFolder_, moduleFolder_, sizeof pluginFolder_);
  framework::GetPresetFolder();
  setBlockSize(256);
  setNumInputs(2);
  setNumOutputs(2);
  setUniqueID(vst2::FourCC('V', 'R', 'R', 'v'));
  programsAreChunks();
  canDoubleReplacing();
  canMono();
  // No box before the host has named its folder: the host's rate setting
  // after open() looks there too.
  quietLoadFailures_ = true;
  setSampleRate(44100.0f);
  quietLoadFailures_ = false;
  {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    params_[kOnOff].value = 1.0f;
  }
  AudioEffectX::resume();
}

void AImpulseReverb::BuildDefaultPrograms(std::vector<uint8_t>* bank) const {
  bank->assign(kBankBytes, 0);
  for (int32_t p = 0; p < kNumPrograms; ++p) {
    uint8_t* r = bank->data() + static_cast<size_t>(p) * kRecordBytes;
    for (int32_t i = 0; i < kNumParams; ++i) {
      framework::CParamValue v;
      v.Assign(kDescriptors[i]);
      std::memcpy(r + 4 * i, &v.value, 4);
    }
    std::memcpy(r + kNameOffset, "Empty", 6);
  }
}

framework::CParamValue& AImpulseReverb::Rec(int32_t id) {
  if (id == kOutputGainId) return outputGain_;
  if (id == kInputGainId) return inputGain_;
  if (id == kGraphId) return graph_;
  return params_[id >= 0 && id < kNumParams ? id : 0];
}

const framework::CParamValue& AImpulseReverb::Record(int32_t id) const {
  return const_cast<AImpulseReverb*>(this)->Rec(id);
}

const ValueList& AImpulseReverb::List(int32_t index) const { return kValueLists[index >= 0 && index < 4 ? index : 0]; }

void AImpulseReverb::WriteToCurrentProgram(int32_t index, float value) {
  std::memcpy(ProgramRecord(working_, curProgram_) + 4 * index, &value, 4);
}

void AImpulseReverb::Message(const char* text) {
  lastMessage_ = text;
  std::fprintf(stderr, "ImpulseReverb: %s\n", text);
  if (!quietLoadFailures_) ShowMessageBox(text);
}

// The data beside the module first, whatever folder the host reports, so the
// module and its impulses stay one set; then the host's folder.
bool AImpulseReverb::LoadImpulseData(int32_t number) {
  const auto rate = static_cast<uint32_t>(rate_);
  if (moduleFolder_[0] != '\0' && engine_.LoadImpulse(number, moduleFolder_, rate)) return true;
  return std::strcmp(moduleFolder_, pluginFolder_) != 0 && engine_.LoadImpulse(number, pluginFolder_, rate);
}

void AImpulseReverb::suspend() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  params_[kOnOff].value = 0.0f;
  ClearEqState();
  engine_.Reset();
  preDelay_.Clear();
}

void AImpulseReverb::resume() {
  {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    params_[kOnOff].value = 1.0f;
  }
  AudioEffectX::resume();
}

void AImpulseReverb::setBlockSize(int32_t blockSize) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  blockSize_ = blockSize;
  for (std::vector<double>& w : work_) w.assign(static_cast<size_t>(std::max(0, blockSize)), 0.0);
}

void AImpulseReverb::setSampleRate(float sampleRate) {
  bool failed = false;
  {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    sampleRate_ = sampleRate;
    rate_ = static_cast<int32_t>(sampleRate);
    if (rate_ <= 0) rate_ = 44100;  // a rate of 0 would divide every length by zero
    DesignAllEqBands();
    irFailed_ = false;
    engine_.SetSampleRate(rate_);
    preDelay_.SetSampleRate(rate_);
    if (LoadImpulseData(params_[kProgram].GetIntValue())) {
      engine_.SetImpulseTiming(1.0f, 0, true);
      const framework::CParamValue& rt = params_[kReverbTime];
      const int32_t r = rt.GetIntValue();
      if (r != 0 && rt.defaultValue != 0)
        engine_.SetImpulseTiming(static_cast<float>(r) / static_cast<float>(rt.defaultValue), 0, true);
      if (hooks_.rateChanged != nullptr) hooks_.rateChanged(hooks_.user, rate_);
      RepaintGraph(false);
    } else {
      irFailed_ = true;
      failed = true;
    }
  }
  if (failed) Message("IR Data Read Error");
}

void AImpulseReverb::DesignEqBand(int32_t band) {
  int32_t type = 0;
  double gain = 0.0, q = 1.0;
  if (band == 0) {
    type = framework::kBiquadHighPass;
  } else if (band == 4) {
    type = framework::kBiquadLowPass;
  } else {
    // our list: 0 high shelf, 1 peak, 2 low shelf
    static const int32_t kTypes[3] = {framework::kBiquadHighShelf, framework::kBiquadPeak, framework::kBiquadLowShelf};
    type = kTypes[params_[kEq2Type + band - 1].GetIntValue()];
    gain = params_[kEq2Gain + band - 1].GetDisplayValue();
    q = params_[kEq2Q + band - 1].GetDisplayValue();
  }
  const double f = params_[kHpfFreq + band].GetDisplayValue();
  for (framework::CBiquadFilter& filter : eq_[band]) filter.Design(rate_, f, gain, q, type);
  RepaintGraph(false);
}

void AImpulseReverb::DesignAllEqBands() {
  for (int32_t b = 0; b < 5; ++b) DesignEqBand(b);
}

void AImpulseReverb::ClearEqState() {
  for (auto& band : eq_)
    for (framework::CBiquadFilter& f : band) f.ClearHistory();
}

void AImpulseReverb::SetIrStartMax() {
  const float l = engine_.ImpulseLengthMs();
  params_[kIrStart].max = 10 * std::min(25, static_cast<int32_t>(static_cast<int32_t>(0.25f * l) / 10));
}

void AImpulseReverb::setParameter(int32_t index, float value) {
  // Values come from hosts and chunks: one outside 0..1 (or not a number)
  // would overflow the integer conversions.
  value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  if (index >= kNumParams) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (index == kOutputGainId || index == kInputGainId) {
      framework::CParamValue& gainRecord = Rec(index);
      gainRecord.value = value;
      const float g = gainRecord.GetDisplayValue();
      const int32_t level = index == kOutputGainId ? kOutputLevel : kInputLevel;
      params_[level].SetIntValue(static_cast<int32_t>(6.0 * std::log(g) / std::log(2.0) * 10.0));
      WriteToCurrentProgram(level, params_[level].value);
    } else if (index == kGraphId) {
      graph_.value = value;
      RepaintGraph(true);
      return;
    } else {
      return;
    }
    RepaintModified();
    return;
  }
  if (index < 0) return;
  params_[index].value = value;
  WriteToCurrentProgram(index, value);
  switch (index) {
    case kOnOff: {
      std::lock_guard<std::recursive_mutex> hold(lock_);
      preDelay_.Clear();
      ClearEqState();
      engine_.Reset();
      RepaintGraph(false);
      break;
    }
    case kOutputLevel:
    case kInputLevel: {
      std::lock_guard<std::recursive_mutex> hold(lock_);
      const double db = params_[index].GetDisplayValue();
      Rec(index == kOutputLevel ? kOutputGainId : kInputGainId)
          .SetIntValue(static_cast<int32_t>(std::pow(2.0, db / 6.0) * 1000.0));
      break;
    }
    case kProgram: {
      irFailed_ = false;
      if (!LoadImpulseData(params_[kProgram].GetIntValue())) {
        Message("IR Data Read Error");
        return;
      }
      engine_.SetImpulseTiming(1.0f, 0, true);
      const float l = engine_.ImpulseLengthMs();
      framework::CParamValue& rt = params_[kReverbTime];
      rt.min = static_cast<int32_t>(0.25f * l / 1000.0f * 100.0f);
      rt.max = static_cast<int32_t>(2.0f * l / 1000.0f * 100.0f);
      rt.defaultValue = static_cast<int32_t>(l / 1000.0f * 100.0f);
      rt.SetIntValue(rt.defaultValue);
      params_[kTimeRate].SetIntValue(params_[kTimeRate].defaultValue);
      params_[kIrStart].value = 0.0f;
      SetIrStartMax();
      RepaintGraph(true);
      break;
    }
    case kIrStart: {
      const auto start = static_cast<int32_t>(params_[kIrStart].GetIntValue() / 1000.0 * rate_);
      engine_.SetImpulseTiming(engine_.TimeScale(), start, false);
      RepaintGraph(true);
      break;
    }
    case kReverbTime: {
      const framework::CParamValue& rt = params_[kReverbTime];
      // Without an impulse the natural length is 0 and no factor exists.
      if (rt.defaultValue == 0) break;
      const float t = static_cast<float>(rt.GetIntValue()) / static_cast<float>(rt.defaultValue);
      params_[kTimeRate].SetIntValue(static_cast<int32_t>(t * 100.0f));
      WriteToCurrentProgram(kTimeRate, params_[kTimeRate].value);
      engine_.SetImpulseTiming(t, 0, true);
      SetIrStartMax();
      RepaintGraph(true);
      break;
    }
    case kPreDelay: {
      std::lock_guard<std::recursive_mutex> hold(lock_);
      preDelay_.SetDelayMs(static_cast<float>(params_[kPreDelay].GetIntValue()) / 10.0f);
      break;
    }
    case kCpuLoad: {
      const auto start = static_cast<int32_t>(params_[kIrStart].GetIntValue() / 1000.0 * rate_);
      engine_.SetBlockMode(params_[kCpuLoad].GetIntValue() == 0 ? 0 : 1, start, false);
      break;
    }
    default:
      if (index >= 9 && index <= 13) {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        RepaintGraph(false);
      } else if (index >= kHpfFreq && index <= 27) {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        if (index <= kLpfFreq)
          DesignEqBand(index - 14);
        else if (index <= 21)
          DesignEqBand(index - 18);
        else if (index <= 24)
          DesignEqBand(index - 21);
        else
          DesignEqBand(index - 24);
      }
      break;
  }
  RepaintModified();
}

float AImpulseReverb::getParameter(int32_t index) {
  return index >= 0 && index < kNumParams ? params_[index].value : 0.0f;
}

void AImpulseReverb::SetParameterFromEditor(int32_t id, float value, int32_t notify) {
  if (id == kTimeRate) {
    float f = 0.0f;
    {
      std::lock_guard<std::recursive_mutex> hold(lock_);
      params_[kTimeRate].value = value;
      WriteToCurrentProgram(kTimeRate, value);
      f = static_cast<float>(params_[kTimeRate].GetIntValue()) / 100.0f;
      framework::CParamValue& rt = params_[kReverbTime];
      const int32_t r = std::clamp(static_cast<int32_t>(static_cast<float>(rt.defaultValue) * f), rt.min, rt.max);
      rt.SetIntValue(r);
      WriteToCurrentProgram(kReverbTime, rt.value);
    }
    engine_.SetImpulseTiming(f, 0, true);
    params_[kIrStart].value = 0.0f;
    SetIrStartMax();
    if (notify != 0) {
      gesture_.BeforeReport(*this, kTimeRate);
      gesture_.AfterReport(*this, kTimeRate);
    }
    RepaintGraph(true);
    RepaintModified();
    return;
  }
  setParameter(id, value);
  const int32_t hostIndex = id == kOutputGainId ? kOutputLevel : id == kInputGainId ? kInputLevel : id;
  const bool silent = id == kProgram || id == kIrStart || id == kReverbTime || id == kCpuLoad || id == kGraphId;
  if (hostIndex < 0 || hostIndex >= kNumParams) return;
  // A silent change is not automated, but its edit still begins and ends.
  gesture_.BeforeReport(*this, hostIndex);
  if (!silent && host_ != nullptr)
    host_(&cEffect_, audioMasterAutomate, hostIndex, 0, nullptr, params_[hostIndex].value);
  gesture_.AfterReport(*this, hostIndex);
}

void AImpulseReverb::FormatParamText(const framework::CParamValue* r, char* text) const {
  if (r == nullptr) {
    std::strcpy(text, "0");
    return;
  }
  const int32_t i = r->GetIntValue();
  if (r->listIndex >= 0 && r->listIndex < 4) {
    const ValueList& list = kValueLists[r->listIndex];
    const int32_t entry = i - r->min;
    if (i >= 0 && i <= 127 && entry >= 0 && entry < list.count)
      std::snprintf(text, kVstMaxLabelLen, "%s", list.texts[entry]);
    return;
  }
  if (r->decimals > 0)
    std::snprintf(text, kVstMaxLabelLen, "%.*f", static_cast<int>(r->decimals),
                  static_cast<double>(r->GetDisplayValue()));
  else
    std::snprintf(text, kVstMaxLabelLen, "%d", static_cast<int>(i));
}

void AImpulseReverb::getParameterDisplay(int32_t index, char* text) {
  if (index < 0 || index >= kNumParams) return;
  FormatParamText(&params_[index], text);
}

void AImpulseReverb::getParameterLabel(int32_t index, char* label) {
  if (index < 0 || index >= kNumParams) return;
  vst2::CopyText(label, params_[index].label, kVstMaxLabelLen);
}

void AImpulseReverb::getParameterName(int32_t index, char* text) {
  if (index < 0 || index >= kNumParams) return;
  vst2::CopyText(text, params_[index].name, kVstMaxLabelLen);
}

bool AImpulseReverb::canParameterBeAutomated(int32_t index) {
  return !(index == kProgram || index == kIrStart || index == kReverbTime || index == kTimeRate || index == kCpuLoad);
}

bool AImpulseReverb::getParameterProperties(int32_t index, VstParameterProperties* p) {
  if (p == nullptr || index < 0 || index >= kNumParams) return false;
  std::memset(p, 0, sizeof *p);
  const framework::CParamValue& r = params_[index];
  vst2::CopyText(p->label, r.label, sizeof p->label);
  vst2::CopyText(p->shortLabel, r.label, sizeof p->shortLabel);
  auto scaled = [&r](int32_t v) {
    if (r.decimals <= 0) return v;
    float f = static_cast<float>(v) / Pow10(r.decimals);
    if (f > 0.0f) f = static_cast<float>(static_cast<double>(f) + 0.00005);
    if (f < 0.0f) f = static_cast<float>(static_cast<double>(f) - 0.00005);
    return static_cast<int32_t>(f);
  };
  p->minInteger = scaled(r.min);
  p->maxInteger = scaled(r.max);
  if (r.stepped != 0) {
    p->flags = kVstParameterUsesIntegerMinMax | kVstParameterUsesIntStep | kVstParameterSupportsDisplayIndex;
    p->stepInteger = p->maxInteger - p->minInteger;
  } else {
    p->flags = kVstParameterUsesFloatStep | kVstParameterCanRamp | kVstParameterSupportsDisplayIndex;
    p->stepInteger = 1;
  }
  p->displayIndex = static_cast<int16_t>(index);
  return true;
}

int32_t AImpulseReverb::startProcess() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  for (float& p : peaks_) p = 0.0f;
  blockCounter_.store(-1, std::memory_order_relaxed);
  ClearEqState();
  engine_.Reset();
  preDelay_.Clear();
  return 0;
}

int32_t AImpulseReverb::getGetTailSize() {
  return static_cast<int32_t>(static_cast<double>(params_[kReverbTime].GetDisplayValue()) * rate_);
}

bool AImpulseReverb::getEffectName(char* name) {
  vst2::CopyText(name, "ImpulseReverb", kVstMaxEffectNameLen);
  return true;
}

bool AImpulseReverb::getProductString(char* text) {
  vst2::CopyText(text, "ImpulseReverb", kVstMaxProductStrLen);
  return true;
}

bool AImpulseReverb::getVendorString(char* text) {
  vst2::CopyText(text, "Brannox", kVstMaxVendorStrLen);
  return true;
}

int32_t AImpulseReverb::canDo(char* text) {
  if (text == nullptr) return 0;
  static const char* const kRefused[] = {"sendVstEvents",      "sendVstMidiEvent", "receiveVstEvents",
                                         "receiveVstMidiEvent", "receiveVstTimeInfo", "offline",
                                         "midiProgramNames"};
  for (const char* refused : kRefused)
    if (std::strcmp(text, refused) == 0) return -1;
  return 0;
}

double AImpulseReverb::GetEqResponse(int32_t band, int32_t point) const {
  if (band < 0 || band > 4) return 0.0;
  return eq_[band][0].GetResponse(point);
}

void AImpulseReverb::GetPeakLevels(double out[4]) const {
  for (int i = 0; i < 4; ++i) out[i] = peaks_[i];
}

}  // namespace impulsereverb
