#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "CompressorB.h"
#include "framework/PresetFolder.h"

namespace {

using framework::ParamDescriptor;

// id, name, ticks min, max, default, decimals, stepped, list, label
const ParamDescriptor kRows[CompressorB::kParams] = {
    {0, "ON/OFF", 0, 1, 1, 0, 1, 0, ""},
    {1, "Output Leve", -593, 180, 0, 1, 0, -1, "dB"},
    {2, "Iutput Leve", -593, 0, 0, 1, 0, -1, "dB"},
    {3, "Gate ON", 0, 1, 0, 0, 1, 0, ""},
    {4, "Gate S.Chain ON", 0, 1, 0, 0, 1, 0, ""},
    {5, "Gate Open", -1000, 0, -1000, 1, 0, -1, "dB"},
    {6, "Hysteriesis", -200, 0, 0, 1, 0, -1, "dB"},
    {7, "Gate Attack", 0, 10000, 20, 1, 0, -1, "ms"},
    {8, "Gate Release", 10, 50000, 10, 1, 0, -1, "ms"},
    {9, "Gate Hold", 0, 50000, 1, 1, 0, -1, "ms"},
    {10, "Gate Ratio", 10, 10000, 10000, 1, 0, -1, ""},
    {11, "VU Select", 0, 2, 1, 0, 1, 1, ""},
    {12, "Comp ON", 0, 1, 1, 0, 1, 0, ""},
    {13, "Comp S.Chain ON", 0, 1, 0, 0, 1, 0, ""},
    {14, "Comp Threshold", -1000, 0, 0, 1, 0, -1, "dB"},
    {15, "Comp Attack", 0, 10000, 10, 1, 0, -1, "ms"},
    {16, "Comp Release", 10, 50000, 10, 1, 0, -1, "ms"},
    {17, "Comp Rate", 10, 640, 10, 1, 0, -1, ""},
    {18, "VU Select", 0, 2, 1, 0, 1, 1, ""},
    {19, "HiCut ON", 0, 1, 0, 0, 1, 0, ""},
    {20, "HiCutFreq", 20, 20000, 20000, 0, 0, -1, "Hz"},
    {21, "LoCut ON", 0, 1, 0, 0, 1, 0, ""},
    {22, "LoCutFreq", 20, 20000, 20, 0, 0, -1, "Hz"},
};
const ParamDescriptor kHiddenRows[3] = {
    {CompressorB::kOutputFactor, "", 1, 8000, 1000, 3, 0, -1, ""},
    {CompressorB::kInputFactor, "", 1, 1000, 1000, 3, 0, -1, ""},
    {CompressorB::kMonitor, "", 0, 1, 0, 0, 1, 0, ""},
};
const char* const kSwitchTexts[] = {"OFF", "ON"};
const char* const kVuTexts[] = {"IN", "Reduction", "OUT"};
constexpr int32_t kLegacyFieldValue = 1100;

float Normalised(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// ticks of the 0.1 dB step nearer to zero for a linear factor, 6 dB per doubling
int32_t LevelTicks(double factor, int32_t lo, int32_t hi) {
  return std::clamp(static_cast<int32_t>(6.0 * std::log(factor) / std::log(2.0) * 10.0), lo, hi);
}

}  // namespace

CompressorB::CompressorB(audioMasterCallback host) : AudioEffectX(host, kPrograms, kParams) {
  for (int32_t i = 0; i < kParams; ++i) records_[static_cast<size_t>(i)].Assign(kRows[i]);
  for (int32_t i = 0; i < 3; ++i) records_[static_cast<size_t>(kParams + i)].Assign(kHiddenRows[i]);
  InitDefaultBank(&working_);
  InitDefaultBank(&saved_);
  InitDefaultBank(&factory_);
  framework::GetPresetFolder();
  format_.wFormatTag = 3;
  format_.nChannels = 2;
  format_.nSamplesPerSec = 44100;
  format_.nAvgBytesPerSec = 352800;
  format_.nBlockAlign = 8;
  format_.wBitsPerSample = 32;
  setNumInputs(2);
  setNumOutputs(2);
  setUniqueID(kUniqueId);
  programsAreChunks();
  canDoubleReplacing();
  canMono();
  setBlockSize(256);  // buffers before the host names a size; longer blocks run in pieces
  setSampleRate(44100.0f);
  {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    records_[kOnOff].SetValue(1.0f);
  }
  AudioEffectX::resume();
}

framework::CParamValue& CompressorB::Rec(int32_t id) {
  if (id >= kOutputFactor) return records_[static_cast<size_t>(kParams + id - kOutputFactor)];
  return records_[static_cast<size_t>(id)];
}

const framework::CParamValue& CompressorB::Record(int32_t id) const {
  return const_cast<CompressorB*>(this)->Rec(id);
}

void CompressorB::InitDefaultBank(std::vector<uint8_t>* bank) const {
  bank->assign(kBankBytes, 0);
  for (int32_t p = 0; p < kPrograms; ++p) {
    uint8_t* r = bank->data() + static_cast<size_t>(p) * kRecordBytes;
    for (int32_t i = 0; i < kParams; ++i) {
      const float v = records_[static_cast<size_t>(i)].Normalize(kRows[i].defaultValue);
      std::memcpy(r + 4 * i, &v, 4);
    }
    std::memcpy(r + 92, "Empty", 6);
    std::memcpy(r + 120, &kLegacyFieldValue, 4);
  }
}

void CompressorB::ResetGateMeans() {
  for (size_t i = 0; i < 3; ++i) means_[i].Reset();
}

void CompressorB::ResetCompMeans() {
  for (size_t i = 3; i < 6; ++i) means_[i].Reset();
}

// A window covers at most 300 ms of one-frame blocks.
void CompressorB::ReserveMeans() {
  for (RunningMean& m : means_) m.Reserve(static_cast<int32_t>(format_.nSamplesPerSec * 0.3) + 1);
}

void CompressorB::DesignSideChain() {
  const double rate = format_.nSamplesPerSec;
  for (int32_t ch = 0; ch < 2; ++ch) {
    hiCut_[static_cast<size_t>(ch)].Design(Rec(kHiCutFreq).GetDisplayValue(), rate, SideChainFilter::kLowPass);
    loCut_[static_cast<size_t>(ch)].Design(Rec(kLoCutFreq).GetDisplayValue(), rate, SideChainFilter::kHighPass);
  }
}

void CompressorB::setSampleRate(float sampleRate) {
  AudioEffectX::setSampleRate(sampleRate);
  format_.nSamplesPerSec = static_cast<DWORD>(sampleRate);
  format_.nAvgBytesPerSec = format_.nSamplesPerSec * 8;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  comp_.SetSampleRate(sampleRate);
  gate_.SetSampleRate(sampleRate);
  DesignSideChain();
  ReserveMeans();
}

void CompressorB::setBlockSize(int32_t blockSize) {
  AudioEffectX::setBlockSize(blockSize);
  std::lock_guard<std::recursive_mutex> hold(lock_);
  capacity_ = std::max(blockSize, 1);
  const auto n = static_cast<size_t>(capacity_);
  for (auto* v : {&floatBuffers_.inL, &floatBuffers_.inR, &floatBuffers_.hiL, &floatBuffers_.hiR,
                  &floatBuffers_.loL, &floatBuffers_.loR})
    v->assign(n, 0.0f);
  for (auto* v : {&doubleBuffers_.inL, &doubleBuffers_.inR, &doubleBuffers_.hiL, &doubleBuffers_.hiR,
                  &doubleBuffers_.loL, &doubleBuffers_.loR})
    v->assign(n, 0.0);
  for (RunningMean& m : means_) m.Reset();
}

void CompressorB::suspend() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  Rec(kOnOff).SetValue(0.0f);
  comp_.InitRun();
  gate_.InitRun();
  for (auto& f : hiCut_) f.Clear();
  for (auto& f : loCut_) f.Clear();
}

void CompressorB::resume() {
  {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    Rec(kOnOff).SetValue(1.0f);
  }
  AudioEffectX::resume();
}

int32_t CompressorB::startProcess() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  comp_.InitRun();
  gate_.InitRun();
  for (auto& f : hiCut_) f.Clear();
  for (auto& f : loCut_) f.Clear();
  return 0;
}

// The program keeps the host's value as sent; the record, which turns it into
// ticks, holds it limited to 0..1 (NaN as 0).
void CompressorB::StoreValue(int32_t index, float value) {
  Rec(index).SetValue(Normalised(value));
  std::memcpy(RecordAt(working_, curProgram_) + 4 * index, &value, 4);
}

void CompressorB::setParameter(int32_t index, float value) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  if (index >= 0 && index < kParams) {
    StoreValue(index, value);
    ApplyValue(index);
  } else if (index == kOutputFactor || index == kInputFactor) {
    Rec(index).SetValue(Normalised(value));
    const int32_t level = index == kOutputFactor ? kOutputLevel : kInputLevel;
    Rec(level).SetIntValue(LevelTicks(Rec(index).GetDisplayValue(), kRows[level].min, kRows[level].max));
    StoreValue(level, Rec(level).GetValue());
  } else if (index == kMonitor) {
    Rec(kMonitor).SetValue(Normalised(value));
  }
}

void CompressorB::ApplyValue(int32_t index) {
  const framework::CParamValue& r = Rec(index);
  const double real = r.GetDisplayValue();
  const bool on = r.GetValue() == 1.0f;  // limited to 0..1, so only exactly 1.0
  switch (index) {
    case kOnOff:
      for (RunningMean& m : means_) m.Reset();
      break;
    case kOutputLevel:
    case kInputLevel:
      // the factor record moves to the thousandth below 2^(dB/6)
      Rec(index == kOutputLevel ? kOutputFactor : kInputFactor)
          .SetIntValue(static_cast<int32_t>(std::exp2(real / 6.0) * 1000.0));
      break;
    case kGateOn:
      ResetGateMeans();
      gate_.SetEnabled(on ? 1 : 0);
      break;
    case kGateSideChain: gate_.SetSideChain(on ? 1.0f : 0.0f); break;
    case kGateOpen:
    case kHysteresis:
      gate_.SetOpenThreshold(Rec(kGateOpen).GetDisplayValue());
      gate_.SetCloseThreshold(Rec(kGateOpen).GetDisplayValue() + Rec(kHysteresis).GetDisplayValue());
      break;
    case kGateAttack: gate_.SetRelease(real); break;  // opening
    case kGateRelease: gate_.SetAttack(real); break;  // closing
    case kGateHold: gate_.SetHold(real); break;
    case kGateRatio: gate_.SetRange(real); break;
    case kCompOn:
      ResetCompMeans();
      comp_.SetEnabled(on ? 1.0f : 0.0f);
      break;
    case kCompSideChain: comp_.SetSideChain(on ? 1.0f : 0.0f); break;
    case kCompThreshold: comp_.SetThreshold(real); break;
    case kCompAttack: comp_.SetAttack(real); break;
    case kCompRelease: comp_.SetRelease(real); break;
    case kCompRatio: comp_.SetRatio(real); break;
    case kHiCutFreq:
      for (auto& f : hiCut_) f.Design(real, format_.nSamplesPerSec, SideChainFilter::kLowPass);
      break;
    case kLoCutFreq:
      for (auto& f : loCut_) f.Design(real, format_.nSamplesPerSec, SideChainFilter::kHighPass);
      break;
    default: break;
  }
}

float CompressorB::getParameter(int32_t index) {
  return index >= 0 && index < kParams ? Rec(index).GetValue() : 0.0f;
}

void CompressorB::setProgram(int32_t program) {
  if (program < 0 || program >= kPrograms) return;
  curProgram_ = program;
  for (int32_t i = 0; i < kParams; ++i) {
    float v = 0;
    std::memcpy(&v, RecordAt(working_, program) + 4 * i, 4);
    setParameter(i, v);
  }
}

void CompressorB::setProgramName(char* name) {
  char* field = reinterpret_cast<char*>(RecordAt(working_, curProgram_) + 92);
  std::memset(field, 0, 24);
  std::strncpy(field, name != nullptr ? name : "", 23);
}

void CompressorB::getProgramName(char* name) {
  vst2::CopyText(name, reinterpret_cast<const char*>(RecordAt(working_, curProgram_) + 92), 24);
}

bool CompressorB::getProgramNameIndexed(int32_t, int32_t index, char* text) {
  if (index < 0 || index >= kPrograms) return false;
  vst2::CopyText(text, reinterpret_cast<const char*>(RecordAt(working_, index) + 92), 24);
  return true;
}

void CompressorB::getParameterLabel(int32_t index, char* label) {
  if (index >= 0 && index < kParams) vst2::CopyText(label, kRows[index].label, kVstMaxLabelLen);
}

void CompressorB::getParameterName(int32_t index, char* text) {
  if (index >= 0 && index < kParams) vst2::CopyText(text, kRows[index].name, kVstMaxLabelLen);
}

int32_t CompressorB::ListCount(int32_t list) { return list == 0 ? 2 : list == 1 ? 3 : 0; }

const char* CompressorB::ListText(int32_t list, int32_t k) {
  if (k < 0 || k >= ListCount(list)) return nullptr;
  return list == 0 ? kSwitchTexts[k] : kVuTexts[k];
}

void CompressorB::getParameterDisplay(int32_t index, char* text) {
  if (index < 0 || index >= kParams) return;
  const framework::CParamValue& r = Rec(index);
  char buffer[64];
  if (r.listIndex >= 0) {
    const char* entry = ListText(r.listIndex, r.GetIntValue() - r.min);
    if (entry == nullptr) return;
    std::snprintf(buffer, sizeof buffer, "%s", entry);
  } else if (r.decimals > 0) {
    char format[16];
    std::snprintf(format, sizeof format, "%%.%df", r.decimals);
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(r.GetDisplayValue()));
  } else {
    std::snprintf(buffer, sizeof buffer, "%d", r.GetIntValue());
  }
  // "Reduction" is longer than the nominal eight characters; hosts give more room
  vst2::CopyText(text, buffer, kVstMaxProgNameLen);
}

bool CompressorB::getParameterProperties(int32_t index, VstParameterProperties* p) {
  if (p == nullptr || index < 0 || index >= kParams) return false;
  std::memset(p, 0, sizeof *p);
  const ParamDescriptor& row = kRows[index];
  vst2::CopyText(p->label, row.label, sizeof p->label);
  vst2::CopyText(p->shortLabel, row.label, sizeof p->shortLabel);
  const auto toInt = [&row](int32_t ticks) {
    double v = ticks / std::pow(10.0, row.decimals);
    if (v > 0) v += 0.00005;
    if (v < 0) v -= 0.00005;
    return static_cast<int32_t>(v);
  };
  p->minInteger = toInt(row.min);
  p->maxInteger = toInt(row.max);
  p->displayIndex = static_cast<int16_t>(index);
  if (row.stepped != 0) {
    p->flags = kVstParameterUsesIntegerMinMax | kVstParameterUsesIntStep | kVstParameterSupportsDisplayIndex;
    p->stepInteger = p->maxInteger - p->minInteger;
  } else {
    p->flags = kVstParameterUsesFloatStep | kVstParameterCanRamp | kVstParameterSupportsDisplayIndex;
    p->stepInteger = 1;
  }
  return true;
}

bool CompressorB::getEffectName(char* name) {
  vst2::CopyText(name, "Dyn Gate", kVstMaxEffectNameLen);
  return true;
}

bool CompressorB::getProductString(char* text) {
  vst2::CopyText(text, "Dyn Gate", kVstMaxProductStrLen);
  return true;
}

bool CompressorB::getVendorString(char* text) {
  vst2::CopyText(text, "Brannox", kVstMaxVendorStrLen);
  return true;
}

int32_t CompressorB::canDo(char* text) {
  if (text == nullptr) return 0;
  static const char* const kRefused[] = {"sendVstEvents",       "sendVstMidiEvent",   "receiveVstEvents",
                                         "receiveVstMidiEvent", "receiveVstTimeInfo", "offline",
                                         "midiProgramNames"};
  for (const char* refused : kRefused)
    if (std::strcmp(text, refused) == 0) return -1;
  return 0;
}

void CompressorB::SetParameterFromControl(int32_t id, float value) {
  setParameter(id, value);
  const int32_t reported = id == kOutputFactor ? kOutputLevel : id == kInputFactor ? kInputLevel : id;
  if (host_ == nullptr) return;
  if (id != kGateVu && id != kCompVu && id != kMonitor)
    host_(&cEffect_, audioMasterAutomate, reported, 0, nullptr, getParameter(reported));
  host_(&cEffect_, audioMasterEndEdit, reported, 0, nullptr, 0.0f);
}

std::array<double, 4> CompressorB::GetBlockPeaks() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return {peaks_[0], peaks_[1], peaks_[2], peaks_[3]};
}

double CompressorB::GetGateInLevel() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return means_[0].Sum();
}
double CompressorB::GetGateOutLevel() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return means_[1].Sum();
}
double CompressorB::GetCompInLevel() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return means_[3].Sum();
}
double CompressorB::GetCompOutLevel() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return means_[4].Sum();
}
double CompressorB::GetGateGain() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return Rec(kOnOff).GetValue() == 0.0f ? 1.0 : 1.0 - means_[2].Sum();
}
double CompressorB::GetCompGain() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return Rec(kOnOff).GetValue() == 0.0f ? 1.0 : 1.0 - means_[5].Sum();
}
