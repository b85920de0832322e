#include "AEightVivaDA.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "framework/BankFile.h"
#include "framework/BoundedChunk.h"
#include "framework/PresetFolder.h"

namespace {

using framework::ParamDescriptor;

constexpr int kN = AEightVivaDA::kNumParams;

const char* const kListTexts[3][4] = {{"OFF", "ON"}, {"L-SH", "PEAK", "H-SH"}, {"6", "12", "18", "24"}};

struct Tables {
  ParamDescriptor rows[kN];
  framework::ParamRange ranges[kN];
  float defaults[kN];
  const char* names[kN];
  const char* labels[kN];
  char nameText[kN][16];
  Tables() {
    auto row = [&](int i, int min, int max, int def, int decimals, int stepped, int list, const char* label) {
      rows[i] = {i, nameText[i], min, max, def, decimals, stepped, list, label};
    };
    std::snprintf(nameText[0], 16, "ON/OFF");
    std::snprintf(nameText[1], 16, "Output Leve");
    std::snprintf(nameText[2], 16, "Iutput Leve");
    row(0, 0, 1, 1, 0, 1, 0, "");
    row(1, -593, 60, 0, 1, 0, -1, "dB");
    row(2, -593, 0, 0, 1, 0, -1, "dB");
    const int freqDefaults[8] = {40, 100, 400, 1000, 2000, 4000, 8000, 15000};
    for (int b = 0; b < 8; ++b) {
      std::snprintf(nameText[3 + b], 16, "ON/OFF %d", b + 1);
      row(3 + b, 0, 1, 0, 0, 1, -1, "");
      std::snprintf(nameText[17 + b], 16, "FREQ %d", b + 1);
      row(17 + b, 20, 20000, freqDefaults[b], 0, 0, -1, "Hz");
      std::snprintf(nameText[25 + b], 16, "GAIN %d", b + 1);
      if (b == 0 || b == 7)
        row(25 + b, 0, 3, 1, 0, 1, 2, "dB");
      else
        row(25 + b, -300, 300, 0, 1, 0, -1, "dB");
    }
    for (int s = 0; s < 6; ++s) {
      std::snprintf(nameText[11 + s], 16, "TYPE %d", s + 2);
      row(11 + s, 0, 2, 1, 0, 1, 1, "");
      std::snprintf(nameText[33 + s], 16, "Q %d", s + 2);
      row(33 + s, 100, 1000, 100, 2, 0, -1, "");
    }
    for (int i = 0; i < kN; ++i) {
      framework::CParamValue v;
      v.Assign(rows[i]);
      defaults[i] = v.value;
      names[i] = nameText[i];
      labels[i] = rows[i].label;
      const double scale = std::pow(10.0, rows[i].decimals);
      ranges[i] = {rows[i].min / scale, rows[i].max / scale, 0.0, rows[i].stepped};
    }
  }
};

const Tables kTables;

const ParamDescriptor kHidden[3] = {{AEightVivaDA::kOutputGainId, "", 1, 2000, 1000, 3, 0, -1, ""},
                                    {AEightVivaDA::kInputGainId, "", 1, 1000, 1000, 3, 0, -1, ""},
                                    {AEightVivaDA::kSpectrumId, "", 0, 1, 1, 0, 1, 0, ""}};

const framework::EffectIdentity kIdentity = {
    "EightVivaDADef.fxb", "EightVivaDA",   AEightVivaDA::kUniqueId, 1000, 1, AEightVivaDA::kPrograms, kN, kN,
    {kTables.ranges, kN}, kTables.defaults, kTables.names,          kTables.labels, true};

const double kLn2 = std::log(2.0);

// Truncated toward zero; what is not a number gives 0.
int32_t Truncated(float v) {
  if (std::isnan(v)) return 0;
  return static_cast<int32_t>(std::clamp(v, -2.0e9f, 2.0e9f));
}

}  // namespace

AEightVivaDA::AEightVivaDA(audioMasterCallback host) : EffectShell(host, kIdentity) {
  for (int32_t i = 0; i < kNumParams; ++i) params_[i].Assign(kTables.rows[i]);
  outputGain_.Assign(kHidden[0]);
  inputGain_.Assign(kHidden[1]);
  spectrumSwitch_.Assign(kHidden[2]);
  for (auto& t : slopeTable_) t.assign(4 * kSlopeTablePoints, 0.0);
  canDoubleReplacing();
}

const framework::CParamValue* AEightVivaDA::Record(int32_t id) const {
  if (id >= 0 && id < kNumParams) {
    params_[id].value = Live(id);
    return &params_[id];
  }
  if (id == kOutputGainId) return &outputGain_;
  if (id == kInputGainId) return &inputGain_;
  if (id == kSpectrumId) return &spectrumSwitch_;
  return nullptr;
}

int32_t AEightVivaDA::Int(int32_t index) const {
  framework::CParamValue v = params_[index];
  v.value = Live(index);
  if (std::isnan(v.value)) v.value = 0.0f;
  return v.GetIntValue();
}

float AEightVivaDA::Display(int32_t index) const {
  framework::CParamValue v = params_[index];
  v.value = Live(index);
  if (std::isnan(v.value)) v.value = 0.0f;
  return v.GetDisplayValue();
}

void AEightVivaDA::open() {
  {
    std::lock_guard<std::recursive_mutex> hold(EffectLock());
    spectrum_.Restart();
  }
  EffectShell::open();
}

void AEightVivaDA::setParameter(int32_t index, float value) {
  if (index >= 0 && index < kNumParams) {
    if (value == Live(index)) return;
    EffectShell::setParameter(index, value);
    return;
  }
  SetHidden(index, value);
}

void AEightVivaDA::SetHidden(int32_t id, float value) {
  if (id == kSpectrumId) {
    {
      std::lock_guard<std::recursive_mutex> hold(EffectLock());
      spectrumSwitch_.value = value;
    }
    OnGraphChanged();
    return;
  }
  if (id != kOutputGainId && id != kInputGainId) return;
  framework::CParamValue& gain = id == kOutputGainId ? outputGain_ : inputGain_;
  const int32_t level = id == kOutputGainId ? kOutput : kInput;
  float normalised = 0.0f;
  {
    std::lock_guard<std::recursive_mutex> hold(EffectLock());
    gain.value = std::isnan(value) ? 0.0f : value;
    const float g = gain.GetDisplayValue();
    const double db = 6.0 * static_cast<double>(std::log(g)) / kLn2;
    framework::CParamValue r = params_[level];
    r.SetIntValue(Truncated(static_cast<float>(db) * 10.0f));
    normalised = r.value;
  }
  // The level follows the gain; the gain itself stays as set.
  followingHidden_ = true;
  EffectShell::setParameter(level, normalised);
  followingHidden_ = false;
}

void AEightVivaDA::ApplyParameter(int32_t index, float value) {
  (void)value;
  {
    std::lock_guard<std::recursive_mutex> hold(EffectLock());
    if ((index == kOutput || index == kInput) && !followingHidden_) {
      const auto g = static_cast<float>(std::pow(2.0, static_cast<double>(Display(index)) / 6.0));
      (index == kOutput ? outputGain_ : inputGain_).SetIntValue(Truncated(g * 1000.0f));
    } else if (index == kFreq || index == kGain) {
      UpdatePass(highPass_, true);
    } else if (index == kFreq + 7 || index == kGain + 7) {
      UpdatePass(lowPass_, true);
    } else if (index >= kType && index < kFreq) {
      UpdateBand(index - kType);
    } else if (index > kFreq && index < kFreq + 7) {
      UpdateBand(index - kFreq - 1);
    } else if (index > kGain && index < kGain + 7) {
      UpdateBand(index - kGain - 1);
    } else if (index >= kQ && index < kNumParams) {
      UpdateBand(index - kQ);
    }
  }
  if (index != kOutput && index != kInput) OnGraphChanged();
}

void AEightVivaDA::UpdateBand(int32_t stage) {
  framework::CBiquadFilter& f = bands_[stage];
  f.Design(static_cast<double>(SampleRateHz()), Display(kFreq + 1 + stage), Display(kGain + 1 + stage),
           Display(kQ + stage), Int(kType + stage));
  const framework::BiquadCoefficients& c = f.Coefficients();
  // Taken over by the next block, which fades to it.
  designedSection_[stage] = {c.b0, c.b1, c.b2, c.a1, c.a2};
  bandsChanged_ = true;
}

void AEightVivaDA::ApplyBandDesigns() {
  std::copy(std::begin(designedSection_), std::end(designedSection_), std::begin(bandSection_));
  bandsChanged_ = false;
}

void AEightVivaDA::UpdatePass(PassStage& stage, bool deferred) {
  if (deferred) {
    stage.pending = true;
    return;
  }
  const bool high = stage.design.HighPass();
  stage.design.Design(static_cast<double>(SampleRateHz()), Int(high ? kGain : kGain + 7) + 1,
                      Display(high ? kFreq : kFreq + 7));
}

void AEightVivaDA::BuildSlopeTables() {
  const double fc = SampleRateHz() >= 192000 ? 4000.0 : 1000.0;
  for (int kind = 0; kind < 2; ++kind) {
    eightband::ButterworthDesign d(kind == 0);
    for (int32_t order = 1; order <= 4; ++order) {
      d.Design(static_cast<double>(SampleRateHz()), order, fc);
      double* row = slopeTable_[kind].data() + (order - 1) * kSlopeTablePoints;
      for (int32_t j = 0; j < kSlopeTablePoints; ++j) {
        const float f = static_cast<float>(j) / static_cast<float>(kSlopeTablePoints);
        const auto m = static_cast<float>(std::abs(d.Response(f)));
        row[j] = std::isnan(m) ? 0.0 : m;
      }
    }
  }
  tableRate_ = SampleRateHz();
}

void AEightVivaDA::ResetDsp() {
  running_ = false;
  for (auto& h : bandHistory_) h = {};
  ApplyBandDesigns();
  for (auto& r : recent_) std::fill(r.begin(), r.end(), 0.0f);
  UpdatePass(highPass_, false);
  UpdatePass(lowPass_, false);
}

void AEightVivaDA::OnSampleRate(double rate) {
  for (int32_t s = 0; s < kStages; ++s) UpdateBand(s);
  ApplyBandDesigns();
  running_ = false;
  BuildSlopeTables();
  UpdatePass(highPass_, false);
  UpdatePass(lowPass_, false);
  spectrum_.SetSampleRate(rate);
  OnRateChanged();
}

void AEightVivaDA::OnBlockSize(int32_t size) {
  workSize_ = std::max(size, 0);
  for (auto& w : floatWork_) w.assign(static_cast<size_t>(workSize_), 0.0f);
  for (auto& w : doubleWork_) w.assign(static_cast<size_t>(workSize_), 0.0);
  size_t recent = 1;
  while (recent < static_cast<size_t>(kWarmFrames + workSize_)) recent *= 2;
  for (auto& r : recent_) r.assign(recent, 0.0f);
  recentAt_ = 0;
  for (auto& w : floatWarm_) w.assign(kWarmFrames, 0.0f);
  for (auto& w : doubleWarm_) w.assign(kWarmFrames, 0.0);
  for (int32_t s = 0; s < kStages; ++s) UpdateBand(s);
  ApplyBandDesigns();
  running_ = false;
  // The first block size comes before any rate: the designs start here.
  if (tableRate_ != SampleRateHz()) {
    BuildSlopeTables();
    UpdatePass(highPass_, false);
    UpdatePass(lowPass_, false);
  }
}

void AEightVivaDA::GetParamDisplayText(const framework::CParamValue* record, char* text) const {
  std::snprintf(text, 8, "0");
  if (record == nullptr) return;
  framework::CParamValue r = *record;
  if (std::isnan(r.value)) r.value = 0.0f;
  const int32_t i = r.GetIntValue();
  if (r.listIndex >= 0 && r.listIndex < 3) {
    if (i >= 0 && i < 128 && i - r.min < (r.listIndex == 0 ? 2 : r.listIndex == 1 ? 3 : 4))
      std::snprintf(text, kVstMaxParamStrLen + 1, "%s", kListTexts[r.listIndex][i - r.min]);
    return;
  }
  if (r.decimals == 0) {
    std::snprintf(text, 16, "%d", i);
    return;
  }
  char format[8];
  std::snprintf(format, sizeof format, "%%.%df", r.decimals);
  std::snprintf(text, 16, format, static_cast<double>(r.GetDisplayValue()));
}

void AEightVivaDA::getParameterDisplay(int32_t index, char* text) {
  if (index < 0 || index >= kNumParams || text == nullptr) return;
  char buffer[24];
  GetParamDisplayText(Record(index), buffer);
  vst2::CopyText(text, buffer, kVstMaxParamStrLen + 1);
}

bool AEightVivaDA::getParameterProperties(int32_t index, VstParameterProperties* p) {
  if (p == nullptr || index < 0 || index >= kNumParams) return false;
  std::memset(p, 0, sizeof *p);
  const framework::CParamValue& r = params_[index];
  vst2::CopyText(p->label, r.label, sizeof p->label);
  vst2::CopyText(p->shortLabel, r.label, sizeof p->shortLabel);
  auto shown = [&](int32_t v) {
    if (r.decimals <= 0) return v;
    float x = static_cast<float>(v) / static_cast<float>(std::pow(10.0, r.decimals));
    if (x > 0.0f) x = static_cast<float>(x + 0.00005);
    if (x < 0.0f) x = static_cast<float>(x - 0.00005);
    return static_cast<int32_t>(x);
  };
  p->minInteger = shown(r.min);
  p->maxInteger = shown(r.max);
  if (r.stepped != 0) {
    p->flags = kVstParameterUsesIntStep | kVstParameterUsesIntegerMinMax;
    p->stepInteger = p->maxInteger - p->minInteger;
  } else {
    p->flags = kVstParameterUsesFloatStep | kVstParameterCanRamp;
    p->stepInteger = 1;
  }
  p->displayIndex = static_cast<int16_t>(index);
  p->flags |= kVstParameterSupportsDisplayIndex;
  return true;
}

int32_t AEightVivaDA::setChunk(void* data, int32_t size, bool isPreset) {
  return framework::SetBoundedChunk(*this, data, size, isPreset);
}

void AEightVivaDA::SetParameterFromEditor(int32_t id, float value) {
  if (id >= kOutputGainId) {
    SetHidden(id, value);
    if (id == kSpectrumId) return;
  } else if (id >= 0 && id < kNumParams) {
    // A knob's double-click stores the default in its record before it
    // reports it, so an unchanged value still reaches the bands.
    EffectShell::setParameter(id, value);
  } else {
    return;
  }
  const int32_t reported = id == kOutputGainId ? kOutput : id == kInputGainId ? kInput : id;
  if (host_ != nullptr) {
    gesture_.BeforeReport(*this, reported);
    host_(&cEffect_, audioMasterAutomate, reported, 0, nullptr, getParameter(reported));
    gesture_.AfterReport(*this, reported);
  }
}

bool AEightVivaDA::IsProgramModified() const {
  const size_t at = static_cast<size_t>(curProgram_) * static_cast<size_t>(RecordBytes());
  return std::memcmp(WorkingBank().data() + at, SavedBank().data() + at, kNumParams * sizeof(float)) != 0;
}

bool AEightVivaDA::WriteDefaultBank() {
  void* bank = nullptr;
  const int32_t size = EffectShell::getChunk(&bank, false);
  char path[framework::kFolderTextSize];
  // Without a preset folder nothing is written, never into the current folder.
  const bool written = framework::PresetFolderPath()[0] != '\0' &&
                       framework::ComposePath(path, framework::PresetFolderPath(), Identity().bankFileName) &&
                       framework::WriteBankFile(path, {kUniqueId, 1, kPrograms}, static_cast<uint8_t*>(bank), size);
  if (!written) ShowMessage(framework::kStringSaveFailed);
  updateDisplay();
  return written;
}

void AEightVivaDA::ApplyPreset(int32_t program) {
  if (program < 0 || program >= kPrograms) return;
  CopyProgram(program);
  WriteDefaultBank();
}

int32_t AEightVivaDA::StorePreset(int32_t program, const char* name) {
  if (program < 0 || program >= kPrograms) return 0;
  char kept[kVstMaxProgNameLen] = {};
  vst2::CopyText(kept, name, sizeof kept);  // 23 characters and the terminator
  // The shell stores the program and writes the bank.
  return SaveProgramToBank(program, kept);
}

EightPeaks AEightVivaDA::GetPeaks() {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  return peaks_;
}

double AEightVivaDA::GetHighPassResponse(int32_t index) const {
  if (index < 0 || index >= kSlopeTablePoints) return 0.0;
  return slopeTable_[0][static_cast<size_t>(Int(kGain) * kSlopeTablePoints + index)];
}

double AEightVivaDA::GetLowPassResponse(int32_t index) const {
  if (index < 0 || index >= kSlopeTablePoints) return 0.0;
  return slopeTable_[1][static_cast<size_t>(Int(kGain + 7) * kSlopeTablePoints + index)];
}

double AEightVivaDA::GetBandResponse(int32_t stage, int32_t index) const {
  if (stage < 0 || stage >= kStages || index < 0 || index >= framework::CBiquadFilter::kResponsePoints) return 0.0;
  return bands_[stage].GetResponse(index);
}

int32_t AEightVivaDA::CopySpectrum(double* dest, int32_t capacity) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  const int32_t n = std::min(capacity, spectrum_.Size());
  if (dest == nullptr || n <= 0) return 0;
  std::memcpy(dest, spectrum_.Magnitudes(), static_cast<size_t>(n) * sizeof(double));
  return n;
}

void AEightVivaDA::GetSpectrumScale(float* binWidth, float* halfRate) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  *binWidth = spectrum_.BinWidth();
  *halfRate = spectrum_.HalfRate();
}

int32_t AEightVivaDA::FftSize() {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  return spectrum_.Size();
}
