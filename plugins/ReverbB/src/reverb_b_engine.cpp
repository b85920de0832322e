#include <algorithm>
#include <cmath>

#include "reverbb/NetworkKernels.h"
#include "reverbb/ReverbEngines.h"

namespace reverbb {

namespace {

constexpr int32_t kDenseCombBase[12] = {1257, 1333, 1499, 1501, 1535, 1637, 1738, 1904, 1999, 2020, 2120, 2509};
constexpr int32_t kDiffuserBase[4] = {30, 57, 87, 103};

}  // namespace

CReverbB::CReverbB(bool threaded) {
  for (auto& side : denseCombs_)
    for (CombLine& line : side) allCombs_.push_back(&line);
  for (auto& side : diffusers_)
    for (DiffusionAllpass& ap : side) allAllpasses_.push_back(&ap);
  SetDamping(0.1);
  SetDiffusion(0.5);
  SetOversampling(4);
  a_ = a2_ = 0.1;
  if (threaded) worker_ = std::make_unique<SideWorker>([this](int32_t side) { RunSide(side); }, true);
}

void CReverbB::SetSampleRate(double rate) {
  if (!(rate > 0.0)) return;
  CReverb::SetSampleRate(rate);
  gIn_ = 0.3;
  Clear();
}

void CReverbB::Clear() {
  CReverb::Clear();
  sideState_[0] = sideState_[1] = 0.0;
}

void CReverbB::RecomputeLengths() {
  CReverb::RecomputeLengths();
  const double c = size_ * InternalRate() / 25641.0;
  const int32_t offset = std::max(1, static_cast<int32_t>(13.0 * c));
  auto scaled = [c](int32_t k) { return std::max(1, static_cast<int32_t>(k * c)); };
  for (size_t i = 0; i < 12; ++i) {
    denseCombs_[0][i].SetLength(NextPrime(scaled(kDenseCombBase[i])));
    denseCombs_[1][i].SetLength(NextPrime(offset + scaled(kDenseCombBase[i])));
  }
  for (size_t i = 0; i < 4; ++i) {
    diffusers_[0][i].SetLength(NextPrime(scaled(kDiffuserBase[i])));
    diffusers_[1][i].SetLength(NextPrime(offset + scaled(kDiffuserBase[i])));
  }
}

void CReverbB::UpsampleAndCondition(const double* inL, const double* inR, int32_t n) {
  const auto m = static_cast<size_t>(n) * static_cast<size_t>(converter_.Factor());
  if (mono_.size() < m) {
    mono_.resize(m);
    positions_.resize(m);
  }
  double* mono = mono_.data();
  DcBlocker dc = dcIn_;
  double state = inputState_;
  const double a = a_;
  UpsampleWith(inL, inR, n, [&](size_t i, double l, double r) {
    const double y = dc.Step(l + r);
    state = mono[i] = FiniteOrZero((1.0 - a) * y - a * state);
  });
  dcIn_ = dc;
  inputState_ = state;
}

void CReverbB::RunNetwork(int32_t m) {
  running_ = true;
  // both halves read the same position for a frame, so the result does not
  // depend on how the two threads interleave
  AdvanceGlide(positions_.data(), m);
  frames_ = m;
  if (worker_)
    worker_->Run();
  else
    RunBothSides();
}

void CReverbB::DownsampleNetwork(double* outL, double* outR, int32_t n) {
  // on one thread the chains have filtered their output already
  if (worker_)
    converter_.Downsample(net_[0].data(), net_[1].data(), outL, outR, n);
  else
    Decimate(outL, outR, n);
}

int32_t CReverbB::SideChunkFrames(int32_t side, int32_t left) const {
  int32_t k = std::min(left, kChunkFrames);
  for (const CombLine& line : combs_[static_cast<size_t>(side)]) k = std::min(k, line.MostFrames());
  for (const CombLine& line : denseCombs_[static_cast<size_t>(side)]) k = std::min(k, line.MostFrames());
  return k;
}

void CReverbB::RunSideCombs(int32_t side, int32_t at, int32_t k) {
  auto& basic = combs_[static_cast<size_t>(side)];
  auto& dense = denseCombs_[static_cast<size_t>(side)];
  CombRun runs[18];
  for (size_t j = 0; j < 6; ++j) runs[j] = basic[j].Start(k);
  for (size_t j = 0; j < 12; ++j) runs[6 + j] = dense[j].Start(k);
  const bool finite = SumCombReads(runs, 18, combSums_[static_cast<size_t>(side)].data(), k);
  StepCombLines(runs, 18, mono_.data() + at, k, finite);
  for (size_t j = 0; j < 6; ++j) basic[j].Finish(runs[j], k);
  for (size_t j = 0; j < 12; ++j) dense[j].Finish(runs[6 + j], k);
}

// One side's allpass chain with its recursions on local copies; the side's
// comb sums for the piece come first.
struct CReverbB::SideChain {
  DiffusionAllpass* allpasses[9];  // seven before the mid low-pass, two after
  AllpassRun runs[9];
  PreDelayLine* delay;
  const double* in;
  double* out;
  const double* sums;
  double s, mid;
  DcBlocker dc;

  // Frame i of the block, j of the piece.
  void Step(const CReverbB& e, size_t i, int32_t j) {
    const double u = e.mono_[i];
    const double v = u + e.gIn_ * s;
    s -= e.gIn_ * v;
    double x = v + sums[j];
    for (size_t a = 0; a < 7; ++a) x = runs[a].Step(x);
    mid = FiniteOrZero(e.a2_ * mid + (1.0 - e.a2_) * x);
    x = runs[8].Step(runs[7].Step(mid));
    const double w = dc.Step(x);
    s = 0.15 * delay->Step(s, e.positions_[i]);
    out[i] = e.wet_ * s + e.dry_ * in[i];
    s = w;
  }
};

CReverbB::SideChain CReverbB::ChainOf(int32_t side) {
  const auto k = static_cast<size_t>(side);
  DiffusionAllpass* first = side == 0 ? a_ap_.data() : b_ap_.data();
  SideChain chain{{&first[0], &first[1], &first[2], &diffusers_[k][0], &diffusers_[k][1], &diffusers_[k][2],
                   &diffusers_[k][3], side == 0 ? &a_ap_[3] : &b_ap_[3], side == 0 ? &a_ap_[4] : &a_ap_[5]},
                  {},
                  &preDelay_[k],
                  up_[k].data(),
                  net_[k].data(),
                  combSums_[k].data(),
                  sideState_[k],
                  midState_[k],
                  dcOut_[k]};
  for (size_t a = 0; a < 9; ++a) chain.runs[a] = chain.allpasses[a]->Start();
  return chain;
}

void CReverbB::Keep(int32_t side, const SideChain& chain) {
  const auto k = static_cast<size_t>(side);
  for (size_t a = 0; a < 9; ++a) chain.allpasses[a]->Finish(chain.runs[a]);
  sideState_[k] = chain.s;
  midState_[k] = chain.mid;
  dcOut_[k] = chain.dc;
}

// The allpass chain feeds the next frame through s, so it runs frame by
// frame; the combs read only what was written a line's length ago, so a
// piece's comb sums come first.
void CReverbB::RunSide(int32_t side) {
  SideChain chain = ChainOf(side);
  for (int32_t at = 0; at < frames_;) {
    const int32_t n = SideChunkFrames(side, frames_ - at);
    RunSideCombs(side, at, n);
    for (int32_t j = 0; j < n; ++j) chain.Step(*this, static_cast<size_t>(at + j), j);
    at += n;
  }
  Keep(side, chain);
}

void CReverbB::RunBothCombs(int32_t at, int32_t k) {
  CombRun runs[36];
  for (size_t side = 0; side < 2; ++side) {
    for (size_t j = 0; j < 6; ++j) runs[18 * side + j] = combs_[side][j].Start(k);
    for (size_t j = 0; j < 12; ++j) runs[18 * side + 6 + j] = denseCombs_[side][j].Start(k);
  }
  const bool leftFinite = SumCombReads(runs, 18, combSums_[0].data(), k);
  const bool finite = SumCombReads(runs + 18, 18, combSums_[1].data(), k) && leftFinite;
  StepCombLines(runs, 36, mono_.data() + at, k, finite);
  for (size_t side = 0; side < 2; ++side) {
    for (size_t j = 0; j < 6; ++j) combs_[side][j].Finish(runs[18 * side + j], k);
    for (size_t j = 0; j < 12; ++j) denseCombs_[side][j].Finish(runs[18 * side + 6 + j], k);
  }
}

namespace {

// The same allpass stage of both sides, lane 0 left: each lane does the
// lattice step of AllpassRun on its own line.
struct AllpassPair {
  AllpassRun left, right;
  __m128d g;

  AllpassPair(const AllpassRun& l, const AllpassRun& r) : left(l), right(r), g(_mm_set_pd(r.g, l.g)) {}
  __m128d Step(__m128d u) {
    double* bl = left.line + left.pos;
    double* br = right.line + right.pos;
    const __m128d b = _mm_loadh_pd(_mm_load_sd(bl), br);
    const __m128d v = _mm_add_pd(u, _mm_mul_pd(g, b));
    const __m128d y = FiniteOrZero2(_mm_sub_pd(b, _mm_mul_pd(g, v)));
    _mm_store_sd(bl, v);
    _mm_storeh_pd(br, v);
    if (++left.pos >= left.length) left.pos = 0;
    if (++right.pos >= right.length) right.pos = 0;
    return y;
  }
};

}  // namespace

// Both sides' chains in one register, each lane doing SideChain::Step's
// operations: the chain is serial from frame to frame, so the two lanes
// cost about what one side does alone. The down stage's filters run in the
// same loop.
void CReverbB::RunBothSides() {
  SideChain left = ChainOf(0), right = ChainOf(1);
  AllpassPair allpasses[9] = {{left.runs[0], right.runs[0]}, {left.runs[1], right.runs[1]},
                              {left.runs[2], right.runs[2]}, {left.runs[3], right.runs[3]},
                              {left.runs[4], right.runs[4]}, {left.runs[5], right.runs[5]},
                              {left.runs[6], right.runs[6]}, {left.runs[7], right.runs[7]},
                              {left.runs[8], right.runs[8]}};
  __m128d s = _mm_set_pd(right.s, left.s), mid = _mm_set_pd(right.mid, left.mid);
  DcBlockerPair dc(left.dc, right.dc);
  PreDelayLine::BothCursor delay = PreDelayLine::StartBoth(preDelay_[0], preDelay_[1]);
  framework::ConverterBiquadPair down(converter_.Down(0), converter_.Down(1));
  const bool filter = converter_.Factor() > 1;
  const __m128d gIn = _mm_set1_pd(gIn_), a2 = _mm_set1_pd(a2_), b2 = _mm_set1_pd(1.0 - a2_);
  const __m128d wet = _mm_set1_pd(wet_), dry = _mm_set1_pd(dry_), tap = _mm_set1_pd(0.15);
  const double* inL = up_[0].data();
  const double* inR = up_[1].data();
  double* outL = net_[0].data();
  double* outR = net_[1].data();
  for (int32_t at = 0; at < frames_;) {
    const int32_t n = std::min(SideChunkFrames(0, frames_ - at), SideChunkFrames(1, frames_ - at));
    RunBothCombs(at, n);
    const double* sumsL = combSums_[0].data();
    const double* sumsR = combSums_[1].data();
    for (int32_t j = 0; j < n; ++j) {
      const auto i = static_cast<size_t>(at + j);
      const __m128d u = _mm_set1_pd(mono_[i]);
      const __m128d v = _mm_add_pd(u, _mm_mul_pd(gIn, s));
      s = _mm_sub_pd(s, _mm_mul_pd(gIn, v));
      __m128d x = _mm_add_pd(v, _mm_loadh_pd(_mm_load_sd(sumsL + j), sumsR + j));
      for (size_t a = 0; a < 7; ++a) x = allpasses[a].Step(x);
      mid = FiniteOrZero2(_mm_add_pd(_mm_mul_pd(a2, mid), _mm_mul_pd(b2, x)));
      x = allpasses[8].Step(allpasses[7].Step(mid));
      const __m128d w = dc.Step(x);
      s = _mm_mul_pd(tap, PreDelayLine::StepBoth(preDelay_[0], preDelay_[1], delay, s, positions_[i]));
      const __m128d out = _mm_add_pd(_mm_mul_pd(wet, s), _mm_mul_pd(dry, _mm_loadh_pd(_mm_load_sd(inL + i), inR + i)));
      const __m128d y = filter ? down.Step(out) : out;
      _mm_store_sd(outL + i, y);
      _mm_storeh_pd(outR + i, y);
      s = w;
    }
    at += n;
  }
  for (size_t a = 0; a < 9; ++a) {
    left.runs[a] = allpasses[a].left;
    right.runs[a] = allpasses[a].right;
  }
  left.s = _mm_cvtsd_f64(s);
  right.s = _mm_cvtsd_f64(_mm_unpackhi_pd(s, s));
  left.mid = _mm_cvtsd_f64(mid);
  right.mid = _mm_cvtsd_f64(_mm_unpackhi_pd(mid, mid));
  dc.Keep(left.dc, right.dc);
  Keep(0, left);
  Keep(1, right);
  PreDelayLine::KeepBoth(preDelay_[0], preDelay_[1], delay);
  down.Keep(converter_.Down(0), converter_.Down(1));
}

}  // namespace reverbb
