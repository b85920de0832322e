#include <algorithm>
#include <cmath>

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
  workers_ = std::make_unique<WorkerPair>([this](int32_t side) { RunSide(side); }, threaded);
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

void CReverbB::RunNetwork(int32_t m) {
  running_ = true;
  const auto n = static_cast<size_t>(m);
  if (mono_.size() < n) {
    mono_.resize(n);
    positions_.resize(n);
  }
  for (size_t i = 0; i < n; ++i) {
    const double mono = dcIn_.Step(up_[0][i] + up_[1][i]);
    double s = (1.0 - a_) * mono - a_ * inputState_;
    if (!std::isfinite(s)) s = 0.0;
    inputState_ = mono_[i] = s;
    // both halves read the same position for a frame, so the result does not
    // depend on how the two workers interleave
    AdvanceGlide();
    positions_[i] = PreDelayPosition();
  }
  frames_ = m;
  workers_->Run();
}

void CReverbB::RunSide(int32_t side) {
  const auto k = static_cast<size_t>(side);
  double s = sideState_[k];
  const double* in = up_[k].data();
  double* out = net_[k].data();
  for (size_t i = 0; i < static_cast<size_t>(frames_); ++i) {
    const double u = mono_[i];
    const double v = u + gIn_ * s;
    s -= gIn_ * v;
    double x = v;
    for (CombLine& line : combs_[k]) x += line.Step(u);
    for (CombLine& line : denseCombs_[k]) x += line.Step(u);
    if (side == 0) {
      for (size_t a = 0; a < 3; ++a) x = a_ap_[a].StepLattice(x);
    } else {
      for (size_t a = 0; a < 3; ++a) x = b_ap_[a].StepLattice(x);
    }
    for (DiffusionAllpass& ap : diffusers_[k]) x = ap.StepLattice(x);
    midState_[k] = a2_ * midState_[k] + (1.0 - a2_) * x;
    if (!std::isfinite(midState_[k])) midState_[k] = 0.0;
    if (side == 0)
      x = a_ap_[4].StepLattice(a_ap_[3].StepLattice(midState_[k]));
    else
      x = a_ap_[5].StepLattice(b_ap_[3].StepLattice(midState_[k]));
    const double w = dcOut_[k].Step(x);
    s = 0.15 * preDelay_[k].Step(s, positions_[i]);
    out[i] = wet_ * s + dry_ * in[i];
    s = w;
  }
  sideState_[k] = s;
}

}  // namespace reverbb
