#include "AMultiVivaDA.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <emmintrin.h>
#include <type_traits>

#include "SixBandWavefront.h"
#include "framework/BankFile.h"
#include "framework/GainLevel.h"
#include "framework/dsp/PeakScan.h"
#include "framework/PresetFolder.h"

namespace {

constexpr int kN = AMultiVivaDA::kNumParams;

struct Tables {
  framework::ParamRange ranges[kN];
  float defaults[kN];
  const char* labels[kN];
  Tables() {
    ranges[0] = {0, 1, 0, 1};
    ranges[1] = {0.001, 2.0, 0, 0};
    ranges[2] = {0.001, 1.0, 0, 0};
    defaults[0] = 1.0f;
    defaults[1] = 0.4997499f;
    defaults[2] = 1.0f;
    labels[0] = "";
    labels[1] = labels[2] = "dB";
    for (int b = 0; b < AMultiVivaDA::kBands; ++b) {
      ranges[3 + b] = {0, 1, 0, 1};
      ranges[9 + b] = {0, 4, 0, 1};
      ranges[15 + b] = {20, 20000, 0, 0};
      ranges[21 + b] = {-20, 20, 0, 0};
      ranges[27 + b] = {0.3, 10, 0, 0};
      defaults[3 + b] = 0.0f;
      defaults[9 + b] = b == 0 ? 1.0f : b == 5 ? 0.75f : 0.25f;
      defaults[15 + b] = static_cast<float>((200.0 * std::pow(2.0, b) - 20.0) / 19980.0);
      defaults[21 + b] = 0.5f;
      defaults[27 + b] = 0.0309278f;
      labels[3 + b] = labels[9 + b] = labels[27 + b] = "";
      labels[15 + b] = "Hz";
      labels[21 + b] = "dB";
    }
  }
};

const Tables kTables;

const framework::EffectIdentity kIdentity = {
    "SixVivaDADef.fxb", "SixVivaDA", AMultiVivaDA::kUniqueId, 1000, 1, 64, kN, kN, {kTables.ranges, kN},
    kTables.defaults,   nullptr,     kTables.labels,          true};

constexpr double kTopDb[3] = {0.0, 6.0, 0.0};
constexpr double kMaxGain[3] = {0.0, 2.0, 1.0};

float NormFreq(double hz) { return static_cast<float>((hz - 20.0) / 19980.0); }

}  // namespace

AMultiVivaDA::AMultiVivaDA(audioMasterCallback host) : EffectShell(host, kIdentity), sections_(2 * kBands) {
  canDoubleReplacing();
}

int32_t AMultiVivaDA::RecordSlot(int32_t index) const {
  // The record keeps the gains before the frequencies.
  if (index >= kFreq && index < kGain) return index + 6;
  if (index >= kGain && index < kQ) return index - 6;
  return index;
}

double AMultiVivaDA::RealOf(int32_t index) const {
  if (index == kOutput || index == kInput) return framework::GainToLevel(Real(index), kTopDb[index]);
  if (index >= kType && index < kFreq) return framework::StepOf(Real(index), 4);
  return Real(index);
}

int32_t AMultiVivaDA::BandType(int32_t band) const { return static_cast<int32_t>(RealOf(kType + band)); }

void AMultiVivaDA::UpdateBand(int32_t band) {
  const double rate = Format().nSamplesPerSec;
  for (int32_t c = 0; c < 2; ++c)
    sections_[static_cast<size_t>(band * 2 + c)].Design(rate, RealOf(kFreq + band), RealOf(kGain + band),
                                                        RealOf(kQ + band), BandType(band));
}

void AMultiVivaDA::ApplyParameter(int32_t index, float) {
  {
    std::lock_guard<std::recursive_mutex> hold(EffectLock());
    if (index >= kType && index < kNumParams) UpdateBand((index - kType) % kBands);
  }
  if (index >= kBandOn) OnGraphChanged();
}

void AMultiVivaDA::setProgram(int32_t program) {
  if (program < 0 || program >= getAeffect()->numPrograms) return;
  curProgram_ = program;
  const uint8_t* record = WorkingBank().data() + static_cast<size_t>(program) * static_cast<size_t>(RecordBytes());
  auto stored = [&](int32_t index) {
    float v = 0.0f;
    std::memcpy(&v, record + static_cast<size_t>(RecordSlot(index)) * sizeof v, sizeof v);
    return v;
  };
  setParameter(kOnOff, stored(kOnOff));
  setParameter(kOutput, stored(kOutput));
  setParameter(kInput, stored(kInput));
  for (int32_t b = 0; b < kBands; ++b) {
    setParameter(kFreq + b, stored(kFreq + b));
    setParameter(kType + b, stored(kType + b));
    setParameter(kGain + b, stored(kGain + b));
    setParameter(kQ + b, stored(kQ + b));
    setParameter(kBandOn + b, stored(kBandOn + b));
    // A band left on as a flat peak is switched off; the outer bands become
    // the high-pass and the low-pass again.
    if (stored(kBandOn + b) == 1.0f && stored(kType + b) == 0.25f && stored(kGain + b) == 0.5f) {
      if (b == 0) {
        setParameter(kFreq, NormFreq(100.0));
        setParameter(kType, 1.0f);
      } else if (b == kBands - 1) {
        setParameter(kFreq + b, NormFreq(18000.0));
        setParameter(kType + b, 0.75f);
      }
      setParameter(kBandOn + b, 0.0f);
    }
  }
  InvalidateModifiedIndicator();
}

void AMultiVivaDA::getParameterName(int32_t index, char* text) {
  if (index < 0 || index >= kNumParams) return;
  if (index == kOnOff) std::snprintf(text, 9, "ON/OFF");
  else if (index == kOutput) std::snprintf(text, 9, "Output");
  else if (index == kInput) std::snprintf(text, 9, "Input");
  else if (index < kType) std::snprintf(text, 9, "ON/OFF%d", index - kBandOn + 1);
  else if (index < kFreq) std::snprintf(text, 9, "Type%d", index - kType + 1);
  else if (index < kGain) std::snprintf(text, 9, "Freq%d", index - kFreq + 1);
  else if (index < kQ) std::snprintf(text, 9, "Gain%d", index - kGain + 1);
  else std::snprintf(text, 9, "Q%d", index - kQ + 1);
}

void AMultiVivaDA::getParameterDisplay(int32_t index, char* text) {
  if (index < 0 || index >= kNumParams) return;
  char buffer[32];
  if (index == kOnOff || (index >= kBandOn && index < kType)) {
    std::snprintf(buffer, sizeof buffer, "%s", IsOn(Live(index)) ? "ON" : "OFF");
  } else if (index == kOutput || index == kInput) {
    framework::FormatLevel(buffer, sizeof buffer, RealOf(index));
  } else if (index < kFreq) {
    static const char* const kTypes[] = {"L-SH", "PK", "H-SH", "LPF", "HPF"};
    std::snprintf(buffer, sizeof buffer, "%s", kTypes[static_cast<int>(RealOf(index))]);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.1f", RealOf(index));
  }
  vst2::CopyText(text, buffer, kVstMaxParamStrLen);
}

bool AMultiVivaDA::getParameterProperties(int32_t index, VstParameterProperties* p) {
  if (p == nullptr || index < 0 || index >= kNumParams) return false;
  std::memset(p, 0, sizeof *p);
  getParameterLabel(index, p->label);
  getParameterLabel(index, p->shortLabel);
  auto realAt = [&](double n) {
    const framework::ParamTable& t = Identity().ranges;
    const double r = t.ParamToReal(index, n);
    return index == kOutput || index == kInput ? framework::GainToLevel(r, kTopDb[index]) : r;
  };
  p->minInteger = static_cast<int32_t>(realAt(0.0));
  p->maxInteger = static_cast<int32_t>(realAt(1.0));
  if (kTables.ranges[index].isStepped != 0) {
    p->flags = kVstParameterIsSwitch | kVstParameterUsesIntegerMinMax | kVstParameterUsesIntStep;
    p->stepInteger = p->maxInteger - p->minInteger;
  } else {
    p->flags = kVstParameterUsesFloatStep | kVstParameterSupportsDisplayIndex;
    p->stepInteger = 1;
  }
  p->stepFloat = 0.1f;
  p->smallStepFloat = 0.01f;
  p->largeStepFloat = 1.0f;
  p->largeStepInteger = 10;
  p->displayIndex = static_cast<int16_t>(index);
  return true;
}

double AMultiVivaDA::GetParameterReal(int32_t index) const {
  if (index == kOnOff || (index >= kBandOn && index < kType)) return Live(index);
  if (index >= kType && index < kFreq) return RealOf(index);
  const double real = RealOf(index);
  return real < 0 ? real - 0.05 : real + 0.05;
}

void AMultiVivaDA::GetParamDisplayRange(int32_t index, double* lo, double* hi) const {
  const framework::ParamRange& row = kTables.ranges[std::clamp(index, 0, kNumParams - 1)];
  *lo = row.min;
  *hi = row.max;
  if (index == kOutput || index == kInput) {
    *lo = framework::GainToLevel(row.min, kTopDb[index]);
    *hi = framework::GainToLevel(row.max, kTopDb[index]);
  }
}

void AMultiVivaDA::SetParameterFromTypedValue(int32_t index, double real) {
  if (index <= kOnOff || index >= kNumParams) return;
  if (index == kOutput || index == kInput) real = framework::LevelToGain(real, kMaxGain[index]);
  SetParameterFromText(index, real);
}

void AMultiVivaDA::SetSpectrumEnabled(float value) {
  {
    std::lock_guard<std::recursive_mutex> hold(EffectLock());
    spectrum_.SetEnabled(static_cast<int32_t>(value));
  }
  OnGraphChanged();
}

bool AMultiVivaDA::IsProgramModified() const {
  const size_t at = static_cast<size_t>(curProgram_) * static_cast<size_t>(RecordBytes());
  return std::memcmp(WorkingBank().data() + at, SavedBank().data() + at, kNumParams * sizeof(float)) != 0;
}

void AMultiVivaDA::RestoreFactoryBank() {
  // The bank chunk carries the current index in record 0; ours is kept.
  std::vector<uint8_t> bank = FactoryBank();
  const int32_t current = curProgram_;
  std::memcpy(bank.data() + RecordBytes() - framework::kProgramNameFieldSize + 24, &current, sizeof current);
  setChunk(bank.data(), static_cast<int32_t>(bank.size()), false);
  updateDisplay();
  InvalidateModifiedIndicator();
}

void AMultiVivaDA::CopyProgramAndStoreBank(int32_t program) {
  if (program < 0 || program >= getAeffect()->numPrograms) return;
  CopyProgram(program);
  void* bank = nullptr;
  const int32_t size = getChunk(&bank, false);
  char path[framework::kFolderTextSize];
  // Without a preset folder nothing is written, never into the current folder.
  const bool written = framework::PresetFolderPath()[0] != '\0' &&
                       framework::ComposePath(path, framework::PresetFolderPath(), Identity().bankFileName) &&
                       framework::WriteBankFile(path, {kUniqueId, Identity().bankPluginVersion, Identity().numPrograms},
                                                static_cast<uint8_t*>(bank), size);
  if (!written) ShowMessage(framework::kStringSaveFailed);
  updateDisplay();
}

SixPeaks AMultiVivaDA::Peaks() {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  return peaks_;
}

void AMultiVivaDA::ResetDsp() {
  for (History& h : history_) h = History{};
}

void AMultiVivaDA::OnSampleRate(double rate) {
  for (int32_t b = 0; b < kBands; ++b) UpdateBand(b);
  spectrum_.SetSampleRate(static_cast<double>(Format().nSamplesPerSec));
  (void)rate;
  OnRateChanged(Format().nSamplesPerSec);
}

void AMultiVivaDA::OnBlockSize(int32_t size) {
  dspBlockSize_ = std::max(size, 0);
  for (auto& w : floatWork_) w.assign(static_cast<size_t>(dspBlockSize_), 0.0f);
  for (auto& w : doubleWork_) w.assign(static_cast<size_t>(dspBlockSize_), 0.0);
  for (int32_t b = 0; b < kBands; ++b) UpdateBand(b);
}

void AMultiVivaDA::ProcessBlock(float** inputs, float** outputs, int32_t frames) {
  ++blocks_;
  Run(inputs, outputs, frames);
}

void AMultiVivaDA::processDoubleReplacing(double** inputs, double** outputs, int32_t frames) {
  ResetMeters();
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  ++blocks_;
  Run(inputs, outputs, frames);
}

template <class T>
void AMultiVivaDA::Run(T** inputs, T** outputs, int32_t frames) {
  if (!IsOn(Live(kOnOff)) || dspBlockSize_ == 0) {
    for (int32_t c = 0; c < 2; ++c)
      if (outputs[c] != inputs[c]) std::memmove(outputs[c], inputs[c], static_cast<size_t>(frames) * sizeof(T));
    return;
  }
  for (int32_t offset = 0; offset < frames; offset += dspBlockSize_)
    RunPiece(inputs, outputs, offset, std::min(dspBlockSize_, frames - offset));
}

template <class T>
void AMultiVivaDA::RunPiece(T** inputs, T** outputs, int32_t offset, int32_t count) {
  // The input gain goes into our own buffers: the host's inputs stay as they are.
  T* work[2];
  if constexpr (std::is_same_v<T, float>) {
    work[0] = floatWork_[0].data(), work[1] = floatWork_[1].data();
  } else {
    work[0] = doubleWork_[0].data(), work[1] = doubleWork_[1].data();
  }
  const auto gi = static_cast<T>(framework::LevelToGain(RealOf(kInput), 1.0));
  const auto go = static_cast<T>(framework::LevelToGain(RealOf(kOutput), 2.0));
  double* inPeak[2] = {&peaks_.inLeft, &peaks_.inRight};
  double* outPeak[2] = {&peaks_.outLeft, &peaks_.outRight};
  // Both channels of a band side by side in one register.
  sixband::Pair pairs[kBands];
  int32_t active[kBands];
  int32_t bands = 0;
  for (int32_t band = 0; band < kBands; ++band) {
    if (!IsOn(Live(kBandOn + band))) continue;
    const framework::BiquadCoefficients& l = sections_[static_cast<size_t>(band * 2)].Coefficients();
    const framework::BiquadCoefficients& r = sections_[static_cast<size_t>(band * 2 + 1)].Coefficients();
    const History& hl = history_[band * 2];
    const History& hr = history_[band * 2 + 1];
    pairs[bands] = {_mm_set_pd(r.b0, l.b0), _mm_set_pd(r.b1, l.b1), _mm_set_pd(r.b2, l.b2), _mm_set_pd(r.a1, l.a1),
                    _mm_set_pd(r.a2, l.a2), _mm_set_pd(hr.x1, hl.x1), _mm_set_pd(hr.x2, hl.x2),
                    _mm_set_pd(hr.y1, hl.y1), _mm_set_pd(hr.y2, hl.y2)};
    active[bands++] = band;
  }
  for (int32_t c = 0; c < 2; ++c)
    for (int32_t i = 0; i < count; ++i) work[c][i] = inputs[c][offset + i] * gi;
  const T inPeakL = framework::PeakOf(work[0], count, T(0)), inPeakR = framework::PeakOf(work[1], count, T(0));
  sixband::RunBands(pairs, bands, work, count);
  // Written after reading: the host's output buffers may be its inputs.
  for (int32_t c = 0; c < 2; ++c)
    for (int32_t i = 0; i < count; ++i) outputs[c][offset + i] = work[c][i] * go;
  const T outPeakL = framework::PeakOf(outputs[0] + offset, count, T(0));
  const T outPeakR = framework::PeakOf(outputs[1] + offset, count, T(0));
  for (int32_t b = 0; b < bands; ++b) {
    double v[2];
    History& hl = history_[active[b] * 2];
    History& hr = history_[active[b] * 2 + 1];
    _mm_storeu_pd(v, pairs[b].x1);
    hl.x1 = v[0], hr.x1 = v[1];
    _mm_storeu_pd(v, pairs[b].x2);
    hl.x2 = v[0], hr.x2 = v[1];
    _mm_storeu_pd(v, pairs[b].y1);
    hl.y1 = v[0], hr.y1 = v[1];
    _mm_storeu_pd(v, pairs[b].y2);
    hl.y2 = v[0], hr.y2 = v[1];
  }
  *inPeak[0] = std::max(*inPeak[0], static_cast<double>(inPeakL));
  *inPeak[1] = std::max(*inPeak[1], static_cast<double>(inPeakR));
  *outPeak[0] = std::max(*outPeak[0], static_cast<double>(outPeakL));
  *outPeak[1] = std::max(*outPeak[1], static_cast<double>(outPeakR));
  spectrum_.FeedBlock(outputs[0] + offset, outputs[1] + offset, count);
}
