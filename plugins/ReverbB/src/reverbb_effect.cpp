#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/PresetFolder.h"
#include "reverbb/ReverbBParams.h"

namespace reverbb {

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

// A level's tenths of dB to the gain records' thousandths, 6 dB per
// doubling; from the stored integer, as the display value's nudge would
// put -6.0 dB at 0.499.
int32_t GainThousandths(int32_t tenthsOfDb) {
  return static_cast<int32_t>(std::pow(2.0, tenthsOfDb / 60.0) * 1000.0);
}

}  // namespace

AReverbB::AReverbB(audioMasterCallback host, bool threadedEngines)
    : AudioEffectX(host, kNumPrograms, kNumParams), reverbB_(threadedEngines) {
  for (int32_t i = 0; i < kNumParams; ++i) params_[i].Assign(kDescriptors[i]);
  outputGain_.Assign(kGainDescriptors[0]);
  inputGain_.Assign(kGainDescriptors[1]);
}

AReverbB::~AReverbB() = default;

void AReverbB::FinishConstruction() {
  BuildDefaultPrograms(&live_);
  loaded_ = factory_ = live_;
  ModuleFolder(pluginFolder_);
  framework::GetPresetFolder();
  setBlockSize(256);
  setNumInputs(2);
  setNumOutputs(2);
  setUniqueID(kUniqueId);
  programsAreChunks();
  canDoubleReplacing();
  canMono();
  setSampleRate(44100.0f);
  {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    params_[kOnOff].value = 1.0f;
  }
}

void AReverbB::BuildDefaultPrograms(std::vector<uint8_t>* bank) {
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

framework::CParamValue& AReverbB::Rec(int32_t id) {
  if (id == kOutputGainId) return outputGain_;
  if (id == kInputGainId) return inputGain_;
  return params_[id >= 0 && id < kNumParams ? id : 0];
}

const framework::CParamValue& AReverbB::Record(int32_t id) const { return const_cast<AReverbB*>(this)->Rec(id); }

const ValueList& AReverbB::List(int32_t index) const { return kValueLists[index == 1 ? 1 : 0]; }

void AReverbB::WriteToCurrentProgram(int32_t index, float value) {
  std::memcpy(ProgramRecord(live_, curProgram_) + 4 * index, &value, 4);
}

void AReverbB::ClearSignalState() {
  for (auto& band : eq_)
    for (framework::CBiquadFilter& f : band) f.ClearHistory();
  reverbB_.Clear();
  reverb_.Clear();
}

void AReverbB::suspend() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  params_[kOnOff].value = 0.0f;
  ClearSignalState();
}

void AReverbB::resume() {
  {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    params_[kOnOff].value = 1.0f;
  }
  AudioEffectX::resume();
}

void AReverbB::setBlockSize(int32_t blockSize) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  blockSize_ = blockSize;
  for (std::vector<double>& w : work_) w.assign(static_cast<size_t>(std::max(0, blockSize)), 0.0);
}

void AReverbB::setSampleRate(float sampleRate) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  const auto rate = static_cast<int32_t>(sampleRate);
  // a rate of 0 or less would leave the filters and engines without a design
  if (rate <= 0) return;
  sampleRate_ = sampleRate;
  rate_ = rate;
  for (CReverb* engine : {static_cast<CReverb*>(&reverbB_), &reverb_}) {
    engine->SetSampleRate(rate_);
    engine->SetWetLevel(1.0);
  }
  DesignAllEqBands();
  if (hooks_.rateChanged != nullptr) hooks_.rateChanged(hooks_.user, rate_);
}

void AReverbB::DesignEqBand(int32_t band) {
  int32_t type = framework::kBiquadHighPass;
  double gain = 0.0, q = 1.0;
  if (band == 4) {
    type = framework::kBiquadLowPass;
  } else if (band > 0) {
    // our list: 0 high shelf, 1 peak, 2 low shelf
    static const int32_t kTypes[3] = {framework::kBiquadHighShelf, framework::kBiquadPeak, framework::kBiquadLowShelf};
    type = kTypes[params_[kEq2Type + band - 1].GetIntValue()];
    gain = params_[kEq2Gain + band - 1].GetDisplayValue();
    q = params_[kEq2Q + band - 1].GetDisplayValue();
  }
  const double f = params_[kHpfFreq + band].GetDisplayValue();
  for (framework::CBiquadFilter& filter : eq_[band]) filter.Design(rate_, f, gain, q, type);
  RepaintGraph();
}

void AReverbB::DesignAllEqBands() {
  for (int32_t b = 0; b < 5; ++b) DesignEqBand(b);
}

void AReverbB::setParameter(int32_t index, float value) {
  SetParameterLocked(index, value);
  RepaintModified();
}

void AReverbB::SetParameterLocked(int32_t index, float value) {
  // Values come from hosts and chunks: one outside 0..1 (or not a number)
  // would overflow the integer conversions.
  value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  std::lock_guard<std::recursive_mutex> hold(lock_);
  if (index == kOutputGainId || index == kInputGainId) {
    framework::CParamValue& gain = Rec(index);
    gain.value = value;
    const int32_t level = index == kOutputGainId ? kOutputLevel : kInputLevel;
    // from the stored thousandths: the display value's nudge would move
    // 0.500 off -6.0 dB
    const double g = gain.GetIntValue() / 1000.0;
    params_[level].SetIntValue(static_cast<int32_t>(6.0 * std::log2(g) * 10.0));
    WriteToCurrentProgram(level, params_[level].value);
    return;
  }
  if (index < 0 || index >= kNumParams) return;
  params_[index].value = value;
  WriteToCurrentProgram(index, value);
  ApplyParameter(index);
}

void AReverbB::ApplyParameter(int32_t index) {
  const framework::CParamValue& p = params_[index];
  switch (index) {
    case kOnOff:
      if (p.value == 0.0f) ClearSignalState();
      RepaintGraph();
      break;
    case kOutputLevel: outputGain_.SetIntValue(GainThousandths(p.GetIntValue())); break;
    case kInputLevel: inputGain_.SetIntValue(GainThousandths(p.GetIntValue())); break;
    case kPreDelay:
      for (CReverb* engine : {static_cast<CReverb*>(&reverbB_), &reverb_}) {
        engine->SetPreDelay(p.GetDisplayValue());
        engine->Clear();
      }
      break;
    case kDamp:
      // the engines take the normalised value
      reverbB_.SetDamping(p.value);
      reverb_.SetDamping(p.value);
      break;
    default:
      if (index >= kHpfFreq && index <= kLpfFreq)
        DesignEqBand(index - kHpfFreq);
      else if (index >= kEq2Gain && index < kEq2Q)
        DesignEqBand(index - kEq2Gain + 1);
      else if (index >= kEq2Q && index < kEq2Type)
        DesignEqBand(index - kEq2Q + 1);
      else if (index >= kEq2Type)
        DesignEqBand(index - kEq2Type + 1);
      else if (index >= kHpfOn && index <= kLpfOn)
        RepaintGraph();
      break;
  }
}

float AReverbB::getParameter(int32_t index) {
  return index >= 0 && index < kNumParams ? params_[index].value : 0.0f;
}

void AReverbB::SetParameterFromEditor(int32_t id, float value) {
  setParameter(id, value);
  const int32_t hostIndex = id == kOutputGainId ? kOutputLevel : id == kInputGainId ? kInputLevel : id;
  if (hostIndex < 0 || hostIndex >= kNumParams) return;
  const float reported = hostIndex != id ? params_[hostIndex].value : value;
  gesture_.BeforeReport(*this, hostIndex);
  if (host_ != nullptr) host_(&cEffect_, audioMasterAutomate, hostIndex, 0, nullptr, reported);
  gesture_.AfterReport(*this, hostIndex);
}

void AReverbB::FormatParamText(const framework::CParamValue* r, char* text) const {
  if (r == nullptr) {
    std::strcpy(text, "0");
    return;
  }
  const int32_t i = r->GetIntValue();
  if (r->listIndex >= 0) {
    const ValueList& list = List(r->listIndex);
    const int32_t entry = i - r->min;
    if (i <= 127 && entry >= 0 && entry < list.count) std::snprintf(text, kVstMaxLabelLen, "%s", list.texts[entry]);
    return;
  }
  if (r->decimals > 0)
    std::snprintf(text, kVstMaxLabelLen, "%.*f", static_cast<int>(r->decimals), static_cast<double>(r->GetDisplayValue()));
  else
    std::snprintf(text, kVstMaxLabelLen, "%d", static_cast<int>(i));
}

void AReverbB::getParameterDisplay(int32_t index, char* text) {
  if (index < 0 || index >= kNumParams || text == nullptr) return;
  FormatParamText(&params_[index], text);
}

void AReverbB::getParameterLabel(int32_t index, char* label) {
  if (index < 0 || index >= kNumParams || label == nullptr) return;
  vst2::CopyText(label, params_[index].label, kVstMaxLabelLen);
}

void AReverbB::getParameterName(int32_t index, char* text) {
  if (index < 0 || index >= kNumParams || text == nullptr) return;
  vst2::CopyText(text, params_[index].name, kVstMaxLabelLen);
}

bool AReverbB::getParameterProperties(int32_t index, VstParameterProperties* p) {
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

int32_t AReverbB::startProcess() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  for (float& p : peaks_) p = 0.0f;
  activity_.store(-1, std::memory_order_relaxed);
  ClearSignalState();
  return 0;
}

bool AReverbB::getEffectName(char* name) {
  vst2::CopyText(name, "ReverbB", kVstMaxEffectNameLen);
  return true;
}

bool AReverbB::getProductString(char* text) {
  vst2::CopyText(text, "ReverbB", kVstMaxProductStrLen);
  return true;
}

bool AReverbB::getVendorString(char* text) {
  vst2::CopyText(text, "Brannox", kVstMaxVendorStrLen);
  return true;
}

int32_t AReverbB::canDo(char* text) {
  if (text == nullptr) return 0;
  static const char* const kRefused[] = {"sendVstEvents",       "sendVstMidiEvent",   "receiveVstEvents",
                                         "receiveVstMidiEvent", "receiveVstTimeInfo", "offline",
                                         "midiProgramNames"};
  for (const char* refused : kRefused)
    if (std::strcmp(text, refused) == 0) return -1;
  return 0;
}

double AReverbB::GetEqResponse(int32_t band, int32_t point) const {
  if (band < 0 || band > 4) return 0.0;
  return eq_[band][0].GetResponse(point);
}

void AReverbB::GetPeakLevels(float out[4]) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  std::copy(peaks_, peaks_ + 4, out);
}

}  // namespace reverbb
