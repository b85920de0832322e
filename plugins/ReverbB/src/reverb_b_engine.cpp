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
  converter_.Downsample(net_[0].data(), net_[1].data(), outL, outR, n);
}

int32_t CReverbB::SideChunkFrames(int32_t side, int32_t left) const {
  int32_t k = std::min(left, kChunkFrames);
  for (const CombLine& line : combs_[static_cast<size_t>(side)]) k = std::min(k, line.FramesToWrap());
  for (const CombLine& line : denseCombs_[static_cast<size_t>(side)]) k = std::min(k, line.FramesToWrap());
  return k;
}

void CReverbB::RunSideCombs(int32_t side, int32_t at, int32_t k) {
  auto& basic = combs_[static_cast<size_t>(side)];
  auto& dense = denseCombs_[static_cast<size_t>(side)];
  CombRun runs[18];
  for (size_t j = 0; j < 6; ++j) runs[j] = basic[j].Start();
  for (size_t j = 0; j < 12; ++j) runs[6 + j] = dense[j].Start();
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

// Both sides in one loop: each chain waits on its own last result, so two
// side by side take little longer than one.
void CReverbB::RunBothSides() {
  SideChain left = ChainOf(0), right = ChainOf(1);
  for (int32_t at = 0; at < frames_;) {
    const int32_t n = std::min(SideChunkFrames(0, frames_ - at), SideChunkFrames(1, frames_ - at));
    RunSideCombs(0, at, n);
    RunSideCombs(1, at, n);
    for (int32_t j = 0; j < n; ++j) {
      left.Step(*this, static_cast<size_t>(at + j), j);
      right.Step(*this, static_cast<size_t>(at + j), j);
    }
    at += n;
  }
  Keep(0, left);
  Keep(1, right);
}

}  // namespace reverbb
