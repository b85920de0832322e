#include <algorithm>
#include <cmath>

#include "reverbb/NetworkKernels.h"
#include "reverbb/ReverbEngines.h"

namespace reverbb {

namespace {

constexpr int32_t kCombBase[6] = {1433, 1601, 1867, 2053, 2251, 2399};
constexpr int32_t kLeftAllpassBase[6] = {347, 113, 37, 59, 43, 37};  // A1..A6
constexpr int32_t kRightAllpassBase[4] = {347, 113, 37, 59};         // B1..B4

template <size_t N>
void RunAllpasses(DiffusionAllpass* const (&chain)[N], double* x, int32_t k) {
  AllpassRun runs[N];
  for (size_t a = 0; a < N; ++a) runs[a] = chain[a]->Start();
  RunPlainAllpasses(runs, static_cast<int32_t>(N), x, k);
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
}

void CReverb::ProcessBlock(const double* inL, const double* inR, double* outL, double* outR, int32_t n) {
  if (n <= 0) return;
  const int32_t m = n * converter_.Factor();
  EnsureWorkBuffers(m);
  UpsampleAndCondition(inL, inR, n);
  RunNetwork(m);
  Decimate(outL, outR, n);
}

void CReverb::UpsampleAndCondition(const double* inL, const double* inR, int32_t n) {
  const auto m = static_cast<size_t>(n) * static_cast<size_t>(converter_.Factor());
  if (conditioned_.size() < m) conditioned_.resize(m);
  double* s = conditioned_.data();
  // the recursions run on local copies, which the compiler keeps in registers
  DcBlocker dc = dcIn_;
  double state = inputState_;
  const double a = a_;
  UpsampleWith(inL, inR, n, [&](size_t i, double l, double r) {
    const double y = dc.Step(l + r);
    const double x = FiniteOrZero((1.0 - a) * y - a * state);
    state = s[i] = 0.05 * x;
  });
  dcIn_ = dc;
  inputState_ = state;
}

int32_t CReverb::ChunkFrames(int32_t left) const {
  int32_t k = std::min(left, kChunkFrames);
  for (const CombLine* line : allCombs_) k = std::min(k, line->MostFrames());
  return k;
}

// Each piece runs stage by stage: no stage feeds an earlier one, and each
// line feeds back only into itself.
void CReverb::RunNetwork(int32_t m) {
  running_ = true;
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
  const bool leftFinite = SumCombReads(runs, 6, left, k);
  const bool finite = SumCombReads(runs + 6, 6, right, k) && leftFinite;
  StepCombLines(runs, 12, s, k, finite);
  for (size_t j = 0; j < 6; ++j) {
    combs_[0][j].Finish(runs[j], k);
    combs_[1][j].Finish(runs[6 + j], k);
  }

  RunAllpasses({&a_ap_[0], &a_ap_[1], &a_ap_[2]}, left, k);
  RunAllpasses({&b_ap_[0], &b_ap_[1], &b_ap_[2]}, right, k);
  RunMidLowpass(left, right, k);
  RunAllpasses({&a_ap_[3], &a_ap_[4]}, left, k);
  RunAllpasses({&b_ap_[3], &a_ap_[5]}, right, k);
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
  __m128d state = _mm_set_pd(midState_[1], midState_[0]);
  const __m128d a2 = _mm_set1_pd(a2_), b = _mm_set1_pd(1.0 - a2_);
  for (int32_t i = 0; i < k; ++i) {
    state = FiniteOrZero2(_mm_add_pd(_mm_mul_pd(a2, state), _mm_mul_pd(b, LoadBoth(left, right, i))));
    StoreBoth(left, right, i, state);
  }
  _mm_storel_pd(&midState_[0], state);
  _mm_storeh_pd(&midState_[1], state);
}

// The DC blockers, the pre-delay lines, the mix and the down stage's filters
// in one loop, both sides in one register: the recursions overlap.
void CReverb::RunOutputStage(int32_t at, int32_t k, bool steady) {
  const double* inL = up_[0].data() + at;
  const double* inR = up_[1].data() + at;
  const double* position = chunk_.position.data();
  const double* left = chunk_.left.data();
  const double* right = chunk_.right.data();
  double* outL = net_[0].data() + at;
  double* outR = net_[1].data() + at;
  DcBlockerPair dc(dcOut_[0], dcOut_[1]);
  PreDelayLine::BothCursor delay = PreDelayLine::StartBoth(preDelay_[0], preDelay_[1]);
  framework::ConverterBiquadPair down(converter_.Down(0), converter_.Down(1));
  const __m128d wet = _mm_set1_pd(wet_), dry = _mm_set1_pd(dry_);
  const bool filter = converter_.Factor() > 1;
  auto mix = [&](int32_t i, __m128d y) {
    const __m128d mixed = _mm_add_pd(_mm_mul_pd(wet, y), _mm_mul_pd(dry, LoadBoth(inL, inR, i)));
    StoreBoth(outL, outR, i, filter ? down.Step(mixed) : mixed);
  };
  PreDelayLine::SteadyTaps taps;
  if (steady && PreDelayLine::StartSteady(preDelay_[0], delay, position[0], &taps)) {
    // one position for the piece: no per-frame tap arithmetic
    __m128d output = delay.output;
    for (int32_t i = 0; i < k;) {
      const int32_t n = PreDelayLine::SteadyFrames(preDelay_[0], delay, taps, k - i);
      for (int32_t j = 0; j < n; ++j) {
        const __m128d u = dc.Step(LoadBoth(left, right, i + j));
        mix(i + j, PreDelayLine::StepSteady(preDelay_[0], preDelay_[1], delay, taps, output, j, u));
      }
      PreDelayLine::FinishSteady(preDelay_[0], delay, taps, n);
      i += n;
    }
    delay.output = output;
  } else {
    for (int32_t i = 0; i < k; ++i) {
      const __m128d u = dc.Step(LoadBoth(left, right, i));
      mix(i, PreDelayLine::StepBoth(preDelay_[0], preDelay_[1], delay, u, position[i]));
    }
  }
  down.Keep(converter_.Down(0), converter_.Down(1));
  dc.Keep(dcOut_[0], dcOut_[1]);
  PreDelayLine::KeepBoth(preDelay_[0], preDelay_[1], delay);
}

}  // namespace reverbb
