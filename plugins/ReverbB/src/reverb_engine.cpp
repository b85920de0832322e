#include <algorithm>
#include <cmath>

#include "reverbb/FastStages.h"
#include "reverbb/NetworkKernels.h"
#include "reverbb/ReverbEngines.h"

namespace reverbb {

namespace {

constexpr int32_t kCombBase[6] = {1433, 1601, 1867, 2053, 2251, 2399};
constexpr int32_t kLeftAllpassBase[6] = {347, 113, 37, 59, 43, 37};  // A1..A6
constexpr int32_t kRightAllpassBase[4] = {347, 113, 37, 59};         // B1..B4

template <size_t N>
void RunAllpasses(DiffusionAllpass* const (&chain)[N], double* x, int32_t k, bool readsFinite) {
  AllpassRun runs[N];
  for (size_t a = 0; a < N; ++a) runs[a] = chain[a]->Start();
  RunPlainAllpasses(runs, static_cast<int32_t>(N), x, k, readsFinite);
  for (size_t a = 0; a < N; ++a) chain[a]->Finish(runs[a]);
}

}  // namespace

CReverb::CReverb() {
  for (auto& side : combs_)
    for (CombLine& line : side) allCombs_.push_back(&line);
  for (DiffusionAllpass& ap : a_ap_) allAllpasses_.push_back(&ap);
  for (DiffusionAllpass& ap : b_ap_) allAllpasses_.push_back(&ap);
  SetDiffusion(0.7);
  clearOnChange_ = true;
  CRev::SetSampleRate(44100.0);
  SetDamping(0.5);
  RedesignDcBlockers();
}

void CReverb::SetSampleRate(double rate) {
  if (!(rate > 0.0)) return;
  CRev::SetSampleRate(rate);
  SetOversampling(4);
  SetWetLevel(wet_);
  SetDiffusion(diffusion_);
  SetDamping(damping_);
  SetPreDelay(PreDelayMs());
  dcCutoff_ = 8.0;
  RedesignDcBlockers();
  ApplyDecayTime(1.0);
  SetDiffusion(0.5);
}

void CReverb::SetDecayTime(double seconds) {
  if (seconds == decayTime_) return;
  ApplyDecayTime(seconds);
}

void CReverb::ApplyDecayTime(double seconds) {
  decayTime_ = seconds;
  const double samples = InternalRate() * seconds;
  if (std::isfinite(samples) && samples > 0.0)
    SetLoopGains(samples, true);
  else
    SetLoopGains(1.0, false);
}

void CReverb::SetLoopGains(double samples, bool enable) {
  for (CombLine* line : allCombs_)
    line->SetFeedback(enable ? std::pow(10.0, -3.0 * line->Length() / samples) : 0.0);
}

void CReverb::SetDiffusion(double g) {
  diffusion_ = g;
  for (DiffusionAllpass* ap : allAllpasses_) ap->SetCoefficient(g);
}

void CReverb::SetDamping(double d) {
  damping_ = d;
  for (CombLine* line : allCombs_) line->SetDamping(d);
}

void CReverb::RedesignDcBlockers() {
  dcCutoff_ = std::clamp(dcCutoff_, 0.0, InternalRate() / 2.0);
  const double r = DcBlockerRadius(dcCutoff_, InternalRate());
  dcIn_.r = dcOut_[0].r = dcOut_[1].r = r;
}

void CReverb::RecomputeLengths() {
  CRev::RecomputeLengths();
  const double c = size_ * InternalRate() / 25641.0;
  const int32_t offset = std::max(1, static_cast<int32_t>(13.0 * c));
  auto scaled = [c](int32_t k) { return std::max(1, static_cast<int32_t>(k * c)); };
  for (int32_t i = 0; i < 6; ++i) {
    combs_[0][static_cast<size_t>(i)].SetLength(NextPrime(scaled(kCombBase[i])));
    combs_[1][static_cast<size_t>(i)].SetLength(NextPrime(offset + scaled(kCombBase[i])));
    a_ap_[static_cast<size_t>(i)].SetLength(NextPrime(scaled(kLeftAllpassBase[i])));
  }
  for (int32_t i = 0; i < 4; ++i)
    b_ap_[static_cast<size_t>(i)].SetLength(NextPrime(offset + scaled(kRightAllpassBase[i])));
  RedesignDcBlockers();
}

void CReverb::LengthsChanged() {
  // the decay shown is the decay heard at every size and rate, whatever
  // the size was when the time last changed
  ApplyDecayTime(decayTime_);
}

void CReverb::Clear() {
  CRev::Clear();
  for (CombLine* line : allCombs_) line->Clear();
  for (DiffusionAllpass* ap : allAllpasses_) ap->Clear();
  dcIn_.Clear();
  dcOut_[0].Clear();
  dcOut_[1].Clear();
  inputState_ = 0.0;
  midState_[0] = midState_[1] = 0.0;
  combBound_ = 0.0;
  allpassBounds_.fill(0.0);
}

void CReverb::ProcessBlock(const double* inL, const double* inR, double* outL, double* outR, int32_t n) {
  if (n <= 0) return;
  const int32_t m = n * converter_.Factor();
  EnsureWorkBuffers(m);
  fastBlock_ = FastFormsInUse() && converter_.Factor() == 4;
  downDone_ = 0;
  RunBlock(inL, inR, n);
  Decimate(outL, outR, n);
}

void CReverb::RunBlock(const double* inL, const double* inR, int32_t n) {
  GateCombs(UpsampleAndCondition(inL, inR, n));
  RunNetwork(n * converter_.Factor());
}

double CReverb::UpsampleAndCondition(const double* inL, const double* inR, int32_t n) {
  const auto m = static_cast<size_t>(n) * static_cast<size_t>(converter_.Factor());
  if (conditioned_.size() < m) conditioned_.resize(m);
  UpsampleAndConditionWith(inL, inR, 0, n, 0.05, conditioned_.data());
  return fast::MaxAbs(conditioned_.data(), static_cast<int32_t>(m));
}

void CReverb::UpsampleAndConditionWith(const double* inL, const double* inR, int32_t from, int32_t n, double gain,
                                       double* s) {
  const int32_t m = n * converter_.Factor();
  const auto at = static_cast<size_t>(from) * static_cast<size_t>(converter_.Factor());
  inL += from, inR += from, s += at;
  double* l = up_[0].data() + at;
  double* r = up_[1].data() + at;
  const bool upDone = fastBlock_ && fast::UpsampleFour(converter_.Up(0), converter_.Up(1), inL, inR, n, l, r);
  if (upDone) {
    fast::Conditioning c{dcIn_.r, dcIn_.previousIn, dcIn_.previousOut, a_, gain, inputState_};
    if (fast::Condition(c, l, r, m, s)) {
      dcIn_.previousIn = c.previousIn, dcIn_.previousOut = c.previousOut;
      inputState_ = c.state;
      return;
    }
  }
  // the recursions run on local copies, which the compiler keeps in registers
  DcBlocker dc = dcIn_;
  double state = inputState_;
  const double a = a_;
  auto condition = [&](size_t i, double left, double right) {
    const double y = dc.Step(left + right);
    const double x = FiniteOrZero((1.0 - a) * y - a * state);
    state = s[i] = gain * x;
  };
  if (upDone)
    for (int32_t i = 0; i < m; ++i) condition(static_cast<size_t>(i), l[i], r[i]);
  else
    UpsampleWith(inL, inR, at, n, condition);
  dcIn_ = dc;
  inputState_ = state;
}

// A comb line keeps g x state + u with its state a blend of what it read:
// while the bound is at least the input's peak over 1 - g, nothing it holds
// or computes can pass the bound.
void CReverb::GateCombs(double inputPeak) {
  double most = 0.0;
  bool blends = true;
  for (const CombLine* line : allCombs_) {
    most = std::max(most, std::fabs(line->Feedback()));
    blends = blends && line->Damping() >= 0.0 && line->Damping() <= 1.0;
  }
  const double bound = most < 1.0 && blends ? inputPeak / (1.0 - most) : HUGE_VAL;
  if (!(bound <= combBound_)) combBound_ = std::isnan(bound) ? HUGE_VAL : bound;
  const bool fast = fastBlock_ && combBound_ <= fast::kFastLimit;
  for (CombLine* line : allCombs_) line->UseFastForm(fast);
}

// A plain allpass keeps u + g b and hands on b - u: while its bound is at
// least the input's over 1 - |g|, nothing it holds can pass the bound. The
// inputs: the comb sums, and the mid low-pass, which blends its input and
// its state.
bool CReverb::GateAllpasses() {
  auto through = [this](double in, size_t index, const DiffusionAllpass& ap) {
    const double g = std::fabs(ap.Coefficient());
    const double needed = g < 1.0 ? in / (1.0 - g) : HUGE_VAL;
    double& bound = allpassBounds_[index];
    if (!(needed <= bound)) bound = std::isnan(needed) ? HUGE_VAL : needed;
    return bound + in;
  };
  auto mid = [this](double in, double state) {
    return a2_ >= 0.0 && a2_ <= 1.0 ? std::max(in, std::fabs(state)) : HUGE_VAL;
  };
  double left = 6.0 * combBound_, right = left;
  for (size_t a = 0; a < 3; ++a) {
    left = through(left, a, a_ap_[a]);
    right = through(right, 6 + a, b_ap_[a]);
  }
  midInputsSmall_ = left <= fast::kFastLimit && right <= fast::kFastLimit;
  left = through(through(mid(left, midState_[0]), 3, a_ap_[3]), 4, a_ap_[4]);
  right = through(through(mid(right, midState_[1]), 9, b_ap_[3]), 5, a_ap_[5]);
  dcInputsSmall_ = left <= fast::kFastLimit && right <= fast::kFastLimit;
  double most = 0.0;
  for (double bound : allpassBounds_) most = std::max(most, bound);
  return most <= fast::kFastLimit && dcInputsSmall_;
}

int32_t CReverb::ChunkFrames(int32_t left) const {
  int32_t k = std::min(left, kLongChunkFrames);
  for (const CombLine* line : allCombs_) k = std::min(k, line->MostFrames());
  return k;
}

// Each piece runs stage by stage: no stage feeds an earlier one, and each
// line feeds back only into itself.
void CReverb::RunNetwork(int32_t m) {
  running_ = true;
  allpassesFinite_ = GateAllpasses();
  for (int32_t at = 0; at < m;) {
    const int32_t k = ChunkFrames(m - at);
    RunChunk(at, k);
    at += k;
  }
}

void CReverb::RunChunk(int32_t at, int32_t k) {
  const double* s = conditioned_.data() + at;
  double* position = chunk_.position.data();
  double* left = chunk_.left.data();
  double* right = chunk_.right.data();
  const bool steady = AdvanceGlide(position, k);

  CombRun runs[12];
  for (size_t j = 0; j < 6; ++j) {
    runs[j] = combs_[0][j].Start(k);
    runs[6 + j] = combs_[1][j].Start(k);
  }
  if (!SumAndStepCombLines(runs, 12, s, k, left, right)) {
    const bool leftFinite = SumCombReads(runs, 6, left, k);
    const bool finite = SumCombReads(runs + 6, 6, right, k) && leftFinite;
    StepCombLines(runs, 12, s, k, finite);
  }
  for (size_t j = 0; j < 6; ++j) {
    combs_[0][j].Finish(runs[j], k);
    combs_[1][j].Finish(runs[6 + j], k);
  }

  RunAllpasses({&a_ap_[0], &a_ap_[1], &a_ap_[2]}, left, k, allpassesFinite_);
  RunAllpasses({&b_ap_[0], &b_ap_[1], &b_ap_[2]}, right, k, allpassesFinite_);
  RunMidLowpass(left, right, k);
  RunAllpasses({&a_ap_[3], &a_ap_[4]}, left, k, allpassesFinite_);
  RunAllpasses({&b_ap_[3], &a_ap_[5]}, right, k, allpassesFinite_);
  RunOutputStage(at, k, steady);
}

namespace {
__m128d LoadBoth(const double* l, const double* r, int32_t i) { return _mm_loadh_pd(_mm_load_sd(l + i), r + i); }
void StoreBoth(double* l, double* r, int32_t i, __m128d v) {
  _mm_store_sd(l + i, v);
  _mm_storeh_pd(r + i, v);
}
}  // namespace

// Both sides in one register, each lane doing the one-side step.
void CReverb::RunMidLowpass(double* left, double* right, int32_t k) {
  if (fastBlock_ && fast::LowpassPair(midState_, a2_, left, right, k, midInputsSmall_)) return;
  __m128d state = _mm_set_pd(midState_[1], midState_[0]);
  const __m128d a2 = _mm_set1_pd(a2_), b = _mm_set1_pd(1.0 - a2_);
  for (int32_t i = 0; i < k; ++i) {
    state = FiniteOrZero2(_mm_add_pd(_mm_mul_pd(a2, state), _mm_mul_pd(b, LoadBoth(left, right, i))));
    StoreBoth(left, right, i, state);
  }
  _mm_storel_pd(&midState_[0], state);
  _mm_storeh_pd(&midState_[1], state);
}

template <class Source, class Sink>
void CReverb::RunPreDelay(int32_t k, bool steady, Source&& source, Sink&& sink) {
  const double* position = chunk_.position.data();
  PreDelayLine::BothCursor delay = PreDelayLine::StartBoth(preDelay_[0], preDelay_[1]);
  PreDelayLine::SteadyTaps taps{};
  if (steady && PreDelayLine::StartSteady(preDelay_[0], delay, position[0], &taps)) {
    // one position for the piece: no per-frame tap arithmetic
    __m128d output = delay.output;
    for (int32_t i = 0; i < k;) {
      const int32_t n = PreDelayLine::SteadyFrames(preDelay_[0], delay, taps, k - i);
      for (int32_t j = 0; j < n; ++j)
        sink(i + j, PreDelayLine::StepSteady(preDelay_[0], preDelay_[1], delay, taps, output, j, source(i + j)));
      PreDelayLine::FinishSteady(preDelay_[0], delay, taps, n);
      i += n;
    }
    delay.output = output;
  } else {
    for (int32_t i = 0; i < k; ++i)
      sink(i, PreDelayLine::StepBoth(preDelay_[0], preDelay_[1], delay, source(i), position[i]));
  }
  PreDelayLine::KeepBoth(preDelay_[0], preDelay_[1], delay);
}

// The DC blockers, the pre-delay lines, the mix and the down stage's filters
// in one loop, both sides in one register: the recursions overlap.
void CReverb::RunOutputStage(int32_t at, int32_t k, bool steady) {
  if (fastBlock_ && RunOutputStageFast(at, k, steady)) return;
  const double* inL = up_[0].data() + at;
  const double* inR = up_[1].data() + at;
  const double* left = chunk_.left.data();
  const double* right = chunk_.right.data();
  double* outL = net_[0].data() + at;
  double* outR = net_[1].data() + at;
  DcBlockerPair dc(dcOut_[0], dcOut_[1]);
  framework::ConverterBiquadPair down(converter_.Down(0), converter_.Down(1));
  const __m128d wet = _mm_set1_pd(wet_), dry = _mm_set1_pd(dry_);
  // in a fast block the down stage runs in groups of its own
  const bool filter = converter_.Factor() > 1 && !fastBlock_;
  RunPreDelay(
      k, steady, [&](int32_t i) { return dc.Step(LoadBoth(left, right, i)); },
      [&](int32_t i, __m128d y) {
        const __m128d mixed = _mm_add_pd(_mm_mul_pd(wet, y), _mm_mul_pd(dry, LoadBoth(inL, inR, i)));
        StoreBoth(outL, outR, i, filter ? down.Step(mixed) : mixed);
      });
  down.Keep(converter_.Down(0), converter_.Down(1));
  dc.Keep(dcOut_[0], dcOut_[1]);
  if (fastBlock_) FilterDown(at, k);
}

// Stage by stage over the piece: the DC blockers in look-ahead form, the
// pre-delay lines as above (or a copy where they delay nothing), the mix,
// then the down stage's filters.
bool CReverb::RunOutputStageFast(int32_t at, int32_t k, bool steady) {
  double* left = chunk_.left.data();
  double* right = chunk_.right.data();
  if (dcOut_[0].r != dcOut_[1].r) return false;
  const double p = chunk_.position[0];
  PreDelayLine::BothCursor delay = PreDelayLine::StartBoth(preDelay_[0], preDelay_[1]);
  PreDelayLine::SteadyTaps taps{};
  const bool passes = steady && PreDelayLine::PassesThrough(preDelay_[0], p);
  const bool tapped = steady && !passes && PreDelayLine::StartSteady(preDelay_[0], delay, p, &taps);
  // one steady run over the whole piece: the DC blockers write straight
  // into the lines, where the taps find their output
  const bool oneRun = tapped && PreDelayLine::SteadyFrames(preDelay_[0], delay, taps, k) == k;
  double* dcL = oneRun ? PreDelayLine::WriteSlots(preDelay_[0], delay) : left;
  double* dcR = oneRun ? PreDelayLine::WriteSlots(preDelay_[1], delay) : right;
  double* outL = net_[0].data() + at;
  double* outR = net_[1].data() + at;
  // all wet (the effect's setting): one steady run's results are the mix
  const bool direct = oneRun && wet_ == 1.0 && dry_ == 0.0;
  double* resultL = direct ? outL : left;
  double* resultR = direct ? outR : right;
  if (direct && at % 4 == 0 && k % 4 == 0 && downDone_ == at && taps.second == taps.first + 1) {
    // the whole output stage in one pass
    fast::OutputRun run{dcOut_[0].r,
                        {dcOut_[0].previousIn, dcOut_[1].previousIn},
                        {dcOut_[0].previousOut, dcOut_[1].previousOut},
                        {PreDelayLine::Slots(preDelay_[0]), PreDelayLine::Slots(preDelay_[1])},
                        delay.write,
                        taps.first,
                        _mm_cvtsd_f64(taps.e),
                        {_mm_cvtsd_f64(delay.output), _mm_cvtsd_f64(_mm_unpackhi_pd(delay.output, delay.output))}};
    if (fast::OutputRunFour(run, converter_.Down(0), converter_.Down(1), left, right, k, dcInputsSmall_, outL,
                            outR)) {
      for (size_t c = 0; c < 2; ++c) {
        dcOut_[c].previousIn = run.previousIn[c];
        dcOut_[c].previousOut = run.previousOut[c];
      }
      delay.output = _mm_set_pd(run.output[1], run.output[0]);
      PreDelayLine::FinishSteady(preDelay_[0], delay, taps, k);
      PreDelayLine::KeepBoth(preDelay_[0], preDelay_[1], delay);
      downDone_ = at + k;
      return true;
    }
  }
  double previousIn[2] = {dcOut_[0].previousIn, dcOut_[1].previousIn};
  double previousOut[2] = {dcOut_[0].previousOut, dcOut_[1].previousOut};
  if (!fast::DcBlockPair(dcOut_[0].r, previousIn, previousOut, left, right, dcL, dcR, k, dcInputsSmall_))
    return false;
  for (size_t c = 0; c < 2; ++c) {
    dcOut_[c].previousIn = previousIn[c];
    dcOut_[c].previousOut = previousOut[c];
  }
  if (passes) {
    PreDelayLine::StoreBoth(preDelay_[0], preDelay_[1], delay, left, right, k);
  } else if (tapped) {
    __m128d output = delay.output;
    for (int32_t i = 0; i < k;) {
      const int32_t n = PreDelayLine::SteadyFrames(preDelay_[0], delay, taps, k - i);
      const double* u[2] = {oneRun ? dcL : left, oneRun ? dcR : right};
      if (!PreDelayLine::StepSteadyFast(preDelay_[0], preDelay_[1], delay, taps, output, n, resultL + i,
                                        resultR + i, oneRun))
        for (int32_t j = 0; j < n; ++j)
          StoreBoth(resultL, resultR, i + j,
                    PreDelayLine::StepSteady(preDelay_[0], preDelay_[1], delay, taps, output, j,
                                             LoadBoth(u[0], u[1], i + j)));
      PreDelayLine::FinishSteady(preDelay_[0], delay, taps, n);
      i += n;
    }
    delay.output = output;
  }
  if (passes || tapped) {
    PreDelayLine::KeepBoth(preDelay_[0], preDelay_[1], delay);
  } else {
    RunPreDelay(
        k, steady, [&](int32_t i) { return LoadBoth(left, right, i); },
        [&](int32_t i, __m128d y) { StoreBoth(left, right, i, y); });
  }
  if (!direct) {
    const double* inL = up_[0].data() + at;
    const double* inR = up_[1].data() + at;
    const double wet = wet_, dry = dry_;
    for (int32_t i = 0; i < k; ++i) {
      outL[i] = wet * left[i] + dry * inL[i];
      outR[i] = wet * right[i] + dry * inR[i];
    }
  }
  FilterDown(at, k);
  return true;
}

}  // namespace reverbb
