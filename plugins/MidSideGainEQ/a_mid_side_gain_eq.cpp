#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "AMidSideGainEQ.h"
#include "MidSideParams.h"
#include "framework/BankFile.h"
#include "framework/PresetFolder.h"

namespace {

const double kLn2 = std::log(2.0);
constexpr double kMinWidthHz[3] = {110.0, 990.0, 3950.0};

int32_t LevelIndexOf(int32_t hiddenId) {
  static constexpr int32_t kLevels[4] = {AMidSideGainEQ::kOutputLevel, AMidSideGainEQ::kInputLevel,
                                         AMidSideGainEQ::kCenterVol, AMidSideGainEQ::kSideVol};
  return kLevels[hiddenId - AMidSideGainEQ::kOutputGain];
}

int32_t HiddenIdOf(int32_t level) {
  switch (level) {
    case AMidSideGainEQ::kOutputLevel: return AMidSideGainEQ::kOutputGain;
    case AMidSideGainEQ::kInputLevel: return AMidSideGainEQ::kInputGain;
    case AMidSideGainEQ::kCenterVol: return AMidSideGainEQ::kCenterGain;
    case AMidSideGainEQ::kSideVol: return AMidSideGainEQ::kSideGain;
    default: return -1;
  }
}

// Values from a host or a chunk outside 0..1 (or not numbers) are brought
// into range before any record turns them into integers.
float Normalised(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// Running maxima of |x| over four lanes; a NaN sample is passed over, as
// std::max(peak, |x|) does, since maxps returns its second operand then.
class PeakLanes {
 public:
  explicit PeakLanes(float peak) : acc_(_mm_set1_ps(peak)), start_(peak) {}
  void Add(__m128 x) { acc_ = _mm_max_ps(_mm_and_ps(x, Magnitude()), acc_); }
  void AddTail(float x) { start_ = std::max(start_, std::fabs(x)); }
  float Result() const {
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, acc_);
    float peak = start_;
    for (float lane : lanes) peak = std::max(peak, lane);
    return peak;
  }

 private:
  static __m128 Magnitude() { return _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)); }
  __m128 acc_;
  float start_;
};

// c = l + r and s = l - r of the inputs times g, in one pass that also finds
// the inputs' peaks (before the gain).
void ToMidSide(const float* inL, const float* inR, float g, int32_t n, float* c, float* s, float* peakL,
               float* peakR) {
  PeakLanes pl(0.0f), pr(0.0f);
  const __m128 gain = _mm_set1_ps(g);
  int32_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128 xl = _mm_loadu_ps(inL + i), xr = _mm_loadu_ps(inR + i);
    pl.Add(xl);
    pr.Add(xr);
    const __m128 l = _mm_mul_ps(xl, gain), r = _mm_mul_ps(xr, gain);
    _mm_storeu_ps(c + i, _mm_add_ps(l, r));
    _mm_storeu_ps(s + i, _mm_sub_ps(l, r));
  }
  for (; i < n; ++i) {
    pl.AddTail(inL[i]);
    pr.AddTail(inR[i]);
    const float l = inL[i] * g, r = inR[i] * g;
    c[i] = l + r;
    s[i] = l - r;
  }
  *peakL = pl.Result();
  *peakR = pr.Result();
}

struct OutputPeaks {
  float mid, side, left, right;
};

// Left and right from the equalised centre and side with their volumes and
// the output gain, in one pass that also finds the centre's and side's peaks
// (before their volumes) and carries the outputs' peaks on.
void FromMidSide(const float* c, const float* s, float gCenter, float gSide, float gOut, int32_t n, float* outL,
                 float* outR, OutputPeaks* peaks) {
  PeakLanes pc(0.0f), ps(0.0f), pl(peaks->left), pr(peaks->right);
  const __m128 vc = _mm_set1_ps(gCenter), vs = _mm_set1_ps(gSide), vo = _mm_set1_ps(gOut), half = _mm_set1_ps(0.5f);
  int32_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128 xc = _mm_loadu_ps(c + i), xs = _mm_loadu_ps(s + i);
    pc.Add(xc);
    ps.Add(xs);
    const __m128 m = _mm_mul_ps(xc, vc), d = _mm_mul_ps(xs, vs);
    // Halving is exact, so (m + d) / 2 and (m + d) x 0.5 are the same number.
    const __m128 l = _mm_mul_ps(_mm_mul_ps(_mm_add_ps(m, d), half), vo);
    const __m128 r = _mm_mul_ps(_mm_mul_ps(_mm_sub_ps(m, d), half), vo);
    pl.Add(l);
    pr.Add(r);
    _mm_storeu_ps(outL + i, l);
    _mm_storeu_ps(outR + i, r);
  }
  for (; i < n; ++i) {
    pc.AddTail(c[i]);
    ps.AddTail(s[i]);
    const float m = c[i] * gCenter, d = s[i] * gSide;
    outL[i] = (m + d) / 2.0f * gOut;
    outR[i] = (m - d) / 2.0f * gOut;
    pl.AddTail(outL[i]);
    pr.AddTail(outR[i]);
  }
  *peaks = {pc.Result(), ps.Result(), pl.Result(), pr.Result()};
}

}  // namespace

AMidSideGainEQ::AMidSideGainEQ(audioMasterCallback host) : EffectShell(host, midside::Identity()) {
  for (int32_t i = 0; i < kNumParams; ++i) params_[static_cast<size_t>(i)].Assign(midside::kParamRows[i]);
  for (size_t i = 0; i < hidden_.size(); ++i) hidden_[i].Assign(midside::kHiddenRows[i]);
  for (int32_t g = 0; g < 2; ++g)
    for (int32_t b = 0; b < 3; ++b)
      bands_[static_cast<size_t>(3 * g + b)] = std::make_unique<midside::LinearPhaseBand>(kMinWidthHz[b], b == 0);
  ReconfigureEngine();
  setInitialDelay(latency_);
  canProcessReplacing();
  canDoubleReplacing();
  for (int32_t g = 0; g < 2; ++g) {
    midside::SignalPath& path = paths_[static_cast<size_t>(g)];
    path.lo = bands_[static_cast<size_t>(3 * g)].get();
    path.mid = bands_[static_cast<size_t>(3 * g + 1)].get();
    path.hi = bands_[static_cast<size_t>(3 * g + 2)].get();
  }
  PointPathsAtBuffers();
}

void AMidSideGainEQ::PointPathsAtBuffers() {
  paths_[0].a = center_.data();
  paths_[0].b = centerResult_.data();
  paths_[1].a = side_.data();
  paths_[1].b = sideResult_.data();
}

const framework::CParamValue& AMidSideGainEQ::Record(int32_t id) const {
  if (id >= kOutputGain && id <= kSideGain) return hidden_[static_cast<size_t>(id - kOutputGain)];
  return params_[static_cast<size_t>(std::clamp(id, 0, kNumParams - 1))];
}

framework::CParamValue& AMidSideGainEQ::MutableRecord(int32_t id) {
  return const_cast<framework::CParamValue&>(Record(id));
}

float AMidSideGainEQ::Gain(const framework::CParamValue& hidden) {
  // Thousandths of a linear gain, exactly: 0 dB passes unchanged.
  return static_cast<float>(hidden.GetIntValue()) / 1000.0f;
}

void AMidSideGainEQ::setParameter(int32_t index, float value) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  value = Normalised(value);
  if (index >= 0 && index < kNumParams) {
    EffectShell::setParameter(index, value);
    return;
  }
  if (index < kOutputGain || index > kSideGain) return;
  framework::CParamValue& gain = MutableRecord(index);
  gain.SetValue(value);
  const int32_t level = LevelIndexOf(index);
  framework::CParamValue& levelRecord = params_[static_cast<size_t>(level)];
  const float ln = std::log(gain.GetDisplayValue());
  levelRecord.SetIntValue(static_cast<int32_t>(static_cast<float>(6.0 * ln / kLn2) * 10.0f));
  // The level follows the fader; the fader keeps the gain it was given.
  fromHidden_ = true;
  EffectShell::setParameter(level, levelRecord.value);
  fromHidden_ = false;
}

int32_t AMidSideGainEQ::setChunk(void* data, int32_t size, bool isPreset) {
  const int32_t full = isPreset ? RecordBytes() : BankBytes();
  if (data == nullptr || size != full) return EffectShell::setChunk(nullptr, 0, isPreset);
  std::vector<uint8_t> chunk(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
  for (int32_t at = 0; at + RecordBytes() <= size; at += RecordBytes())
    for (int32_t k = 0; k < kNumParams; ++k) {
      float v = 0.0f;
      std::memcpy(&v, chunk.data() + at + 4 * k, sizeof v);
      v = Normalised(v);
      std::memcpy(chunk.data() + at + 4 * k, &v, sizeof v);
    }
  return EffectShell::setChunk(chunk.data(), size, isPreset);
}

void AMidSideGainEQ::ApplyParameter(int32_t index, float value) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  framework::CParamValue& record = params_[static_cast<size_t>(index)];
  record.SetValue(value);
  const int32_t hidden = HiddenIdOf(index);
  if (hidden >= 0) {
    if (fromHidden_) return;
    const auto linear = static_cast<float>(std::pow(2.0, record.GetDisplayValue() / 6.0));
    MutableRecord(hidden).SetIntValue(static_cast<int32_t>(linear * 1000.0f));
    return;
  }
  if (index == kOnOff || index == kCenterEq || index == kSideEq) {
    UpdateEngineEnable();
  } else if (index >= 4 && index <= 9) {
    UpdateBand(0, (index - 4) / 2);
  } else if (index >= 12 && index <= 17) {
    UpdateBand(1, (index - 12) / 2);
  }
}

int32_t AMidSideGainEQ::BandFrequency(int32_t group, int32_t band) const {
  const framework::CParamValue& r = params_[static_cast<size_t>(8 * group + 5 + 2 * band)];
  const midside::ValueList& list = midside::kValueLists[r.listIndex];
  const int32_t entry = std::clamp(r.GetIntValue() - r.min, 0, list.count - 1);
  return std::atoi(list.texts[entry]);
}

void AMidSideGainEQ::UpdateBand(int32_t group, int32_t band) {
  const double hz = BandFrequency(group, band);
  const double db = params_[static_cast<size_t>(8 * group + 4 + 2 * band)].GetDisplayValue();
  midside::LinearPhaseBand& b = *bands_[static_cast<size_t>(3 * group + band)];
  if (band == 0)
    b.DesignLowShelf(hz, db);
  else if (band == 1)
    b.DesignPeak(hz, db);
  else
    b.DesignHighShelf(hz, db);
  // A flat band passes delayed without filtering.
  b.SetActive(db != 0.0);
}

void AMidSideGainEQ::UpdateEngineEnable() {
  const bool power = params_[kOnOff].GetIntValue() != 0 && !bypass_;
  for (int32_t g = 0; g < 2; ++g) {
    const bool on = power && params_[static_cast<size_t>(g == 0 ? kCenterEq : kSideEq)].GetIntValue() != 0;
    for (int32_t b = 0; b < 3; ++b) bands_[static_cast<size_t>(3 * g + b)]->SetEnabled(on);
  }
}

void AMidSideGainEQ::ReconfigureEngine() {
  for (auto& band : bands_) band->Configure(sampleRate_, blockSize_);
  for (int32_t g = 0; g < 2; ++g)
    for (int32_t b = 0; b < 3; ++b) UpdateBand(g, b);
  UpdateEngineEnable();
  latency_ = 0;
  for (int32_t b = 0; b < 3; ++b) latency_ += bands_[static_cast<size_t>(b)]->delay();
}

void AMidSideGainEQ::setSampleRate(float sampleRate) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  EffectShell::setSampleRate(sampleRate);
  const double rate = std::trunc(static_cast<double>(sampleRate));
  if (!(rate >= 1.0)) return;
  sampleRate_ = rate;
  const int32_t before = latency_;
  ReconfigureEngine();
  setInitialDelay(latency_);
  // Hosts read the delay again when told that the I/O changed.
  if (latency_ != before) ioChanged();
}

void AMidSideGainEQ::OnBlockSize(int32_t blockSize) {
  blockSize_ = std::clamp(blockSize, 1, 1 << 16);
  const auto n = static_cast<size_t>(blockSize_);
  center_.assign(n, 0.0f);
  centerResult_.assign(n, 0.0f);
  side_.assign(n, 0.0f);
  sideResult_.assign(n, 0.0f);
  PointPathsAtBuffers();
  for (int c = 0; c < 2; ++c) {
    doubleIn_[c].assign(n, 0.0f);
    doubleOut_[c].assign(n, 0.0f);
  }
  if (bands_[0] != nullptr) ReconfigureEngine();
}

void AMidSideGainEQ::suspend() {
  EffectShell::suspend();
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  params_[kOnOff].SetValue(0.0f);
  UpdateEngineEnable();
}

void AMidSideGainEQ::resume() {
  {
    std::lock_guard<std::recursive_mutex> hold(EffectLock());
    params_[kOnOff].SetValue(1.0f);
    UpdateEngineEnable();
  }
  EffectShell::resume();
}

bool AMidSideGainEQ::setBypass(bool onOff) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  bypass_ = onOff;
  UpdateEngineEnable();
  return true;
}

void AMidSideGainEQ::ResetDsp() {
  for (auto& band : bands_) band->Reset();
}

void AMidSideGainEQ::ResetMeters() {
  inputPeak_[0] = inputPeak_[1] = outputPeak_[0] = outputPeak_[1] = midPeak_ = sidePeak_ = 0.0f;
}

void AMidSideGainEQ::ProcessBlock(float** inputs, float** outputs, int32_t frames) {
  if (inputs == nullptr || outputs == nullptr || frames <= 0) return;
  // Blocks longer than the host announced run in pieces of that size.
  for (int32_t done = 0; done < frames;) {
    const int32_t n = std::min(blockSize_, frames - done);
    ProcessChunk(inputs[0] + done, inputs[1] + done, outputs[0] + done, outputs[1] + done, n);
    done += n;
  }
}

void AMidSideGainEQ::ProcessChunk(const float* inL, const float* inR, float* outL, float* outR, int32_t n) {
  const bool on = params_[kOnOff].GetIntValue() != 0 && !bypass_;
  const float gIn = Gain(hidden_[1]), gCenter = Gain(hidden_[2]), gSide = Gain(hidden_[3]), gOut = Gain(hidden_[0]);
  float peakL = 0.0f, peakR = 0.0f;
  ToMidSide(inL, inR, gIn, n, center_.data(), side_.data(), &peakL, &peakR);
  // A positive gain keeps the order of magnitudes, so the peak of the scaled
  // samples is the scaled peak, to the bit.
  if (on) {
    inputPeak_[0] = std::max(inputPeak_[0], peakL * gIn);
    inputPeak_[1] = std::max(inputPeak_[1], peakR * gIn);
  }
  RunEngine(n);
  const float* c = centerResult_.data();
  const float* s = sideResult_.data();
  if (on) {
    OutputPeaks peaks{0.0f, 0.0f, outputPeak_[0], outputPeak_[1]};
    FromMidSide(c, s, gCenter, gSide, gOut, n, outL, outR, &peaks);
    midPeak_ = std::max(midPeak_, peaks.mid * gCenter);
    sidePeak_ = std::max(sidePeak_, peaks.side * gSide);
    outputPeak_[0] = peaks.left;
    outputPeak_[1] = peaks.right;
  } else {
    for (int32_t i = 0; i < n; ++i) {
      outL[i] = (c[i] + s[i]) / 2.0f / gIn;
      outR[i] = (c[i] - s[i]) / 2.0f / gIn;
    }
  }
}

void AMidSideGainEQ::RunEngine(int32_t n) {
  // All on this thread: waking worker threads for the bands cost several
  // times the bands' own work at every core count.
  for (const midside::SignalPath& path : paths_) midside::RunSignalPath(path, n);
}

void AMidSideGainEQ::processDoubleReplacing(double** inputs, double** outputs, int32_t frames) {
  if (inputs == nullptr || outputs == nullptr || frames <= 0) return;
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  for (int32_t done = 0; done < frames;) {
    const int32_t n = std::min(blockSize_, frames - done);
    for (int c = 0; c < 2; ++c)
      for (int32_t i = 0; i < n; ++i) doubleIn_[c][static_cast<size_t>(i)] = static_cast<float>(inputs[c][done + i]);
    float* in[2] = {doubleIn_[0].data(), doubleIn_[1].data()};
    float* out[2] = {doubleOut_[0].data(), doubleOut_[1].data()};
    processReplacing(in, out, n);
    for (int c = 0; c < 2; ++c)
      for (int32_t i = 0; i < n; ++i) outputs[c][done + i] = doubleOut_[c][static_cast<size_t>(i)];
    done += n;
  }
}

void AMidSideGainEQ::GetParamDisplayText(const framework::CParamValue* record, char* text) const {
  std::snprintf(text, 8, "0");
  if (record == nullptr) return;
  char buffer[32];
  const int32_t v = record->GetIntValue();
  if (record->listIndex >= 0 && record->listIndex < 4) {
    const midside::ValueList& list = midside::kValueLists[record->listIndex];
    const int32_t entry = v - record->min;
    if (entry < 0 || entry >= list.count) return;
    std::snprintf(buffer, sizeof buffer, "%s", list.texts[entry]);
  } else if (record->decimals <= 0) {
    std::snprintf(buffer, sizeof buffer, "%d", v);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.*f", record->decimals, static_cast<double>(record->GetDisplayValue()));
  }
  vst2::CopyText(text, buffer, kVstMaxParamStrLen);
}

void AMidSideGainEQ::getParameterDisplay(int32_t index, char* text) {
  if (index < 0 || index >= kNumParams || text == nullptr) return;
  const framework::CParamValue& r = params_[static_cast<size_t>(index)];
  if (r.listIndex >= 0) {
    const int32_t entry = r.GetIntValue() - r.min;
    if (entry < 0 || entry >= midside::kValueLists[r.listIndex].count) return;
  }
  GetParamDisplayText(&r, text);
}

bool AMidSideGainEQ::getParameterProperties(int32_t index, VstParameterProperties* p) {
  if (p == nullptr || index < 0 || index >= kNumParams) return false;
  std::memset(p, 0, sizeof *p);
  const framework::CParamValue& r = params_[static_cast<size_t>(index)];
  vst2::CopyText(p->label, r.label, kVstMaxLabelLen);
  vst2::CopyText(p->shortLabel, r.label, kVstMaxShortLabelLen);
  auto shown = [&](int32_t v) {
    if (r.decimals <= 0) return v;
    double x = v / std::pow(10.0, r.decimals);
    x += x > 0 ? 0.00005 : x < 0 ? -0.00005 : 0.0;
    return static_cast<int32_t>(std::trunc(x));
  };
  p->minInteger = shown(r.min);
  p->maxInteger = shown(r.max);
  if (r.stepped != 0) {
    p->flags = kVstParameterUsesIntegerMinMax | kVstParameterUsesIntStep;
    p->stepInteger = p->maxInteger - p->minInteger;
  } else {
    p->flags = kVstParameterUsesFloatStep | kVstParameterCanRamp;
    p->stepInteger = 1;
  }
  p->flags |= kVstParameterSupportsDisplayIndex;
  p->displayIndex = static_cast<int16_t>(index);
  return true;
}

bool AMidSideGainEQ::canParameterBeAutomated(int32_t index) {
  return index != 4 && index != 5 && index != 12 && index != 13;
}

int32_t AMidSideGainEQ::canDo(char* text) {
  if (text != nullptr && std::strcmp(text, "bypass") == 0) return 1;
  return EffectShell::canDo(text);
}

void AMidSideGainEQ::SetParameterFromEditor(int32_t id, float value) {
  setParameter(id, value);
  const int32_t reported = id >= kOutputGain && id <= kSideGain ? LevelIndexOf(id) : id;
  if (reported < 0 || reported >= kNumParams) return;
  // Each of the editor's own changes is a click or a pick: a whole edit here.
  beginEdit(reported);
  if (canParameterBeAutomated(reported)) {
    audioMasterCallback host = getHostCallback();
    if (host != nullptr) host(getAeffect(), audioMasterAutomate, reported, 0, nullptr, getParameter(reported));
  }
  endEdit(reported);
}

void AMidSideGainEQ::PreviewParameterFromEditor(int32_t id, float value) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  if (id < 0 || id >= kNumParams) return;
  params_[static_cast<size_t>(id)].SetValue(Normalised(value));
}

void AMidSideGainEQ::GetPeakLevels(double* inLeft, double* inRight, double* outLeft, double* outRight) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  *inLeft = inputPeak_[0];
  *inRight = inputPeak_[1];
  *outLeft = outputPeak_[0];
  *outRight = outputPeak_[1];
}

void AMidSideGainEQ::GetMidSidePeaks(double* mid, double* side) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  *mid = midPeak_;
  *side = sidePeak_;
}

void AMidSideGainEQ::ApplyPreset(int32_t program) {
  if (program < 0 || program >= kNumPrograms) return;
  CopyProgram(program);
  WriteDefaultBank();
}

bool AMidSideGainEQ::WriteDefaultBank() {
  void* bank = nullptr;
  const int32_t size = EffectShell::getChunk(&bank, false);  // stores the current program in record 0
  char path[framework::kFolderTextSize];
  const bool written = framework::PresetFolderPath()[0] != '\0' &&
                       framework::ComposePath(path, framework::PresetFolderPath(), midside::Identity().bankFileName) &&
                       framework::WriteBankFile(path, {kUniqueId, 1000, kNumPrograms},
                                                static_cast<const uint8_t*>(bank), size);
  if (!written) ShowMessage(framework::kStringSaveFailed);
  updateDisplay();
  return written;
}
