#include <algorithm>
#include <cmath>

#include "reverbb/ReverbEngines.h"

namespace reverbb {

namespace {

constexpr int32_t kCombBase[6] = {1433, 1601, 1867, 2053, 2251, 2399};
constexpr int32_t kLeftAllpassBase[6] = {347, 113, 37, 59, 43, 37};  // A1..A6
constexpr int32_t kRightAllpassBase[4] = {347, 113, 37, 59};         // B1..B4

double MidLowpass(double* state, double a2, double u) {
  *state = a2 * *state + (1.0 - a2) * u;
  if (!std::isfinite(*state)) *state = 0.0;
  return *state;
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
  converter_.Upsample(inL, inR, up_[0].data(), up_[1].data(), n);
  RunNetwork(m);
  converter_.Downsample(net_[0].data(), net_[1].data(), outL, outR, n);
}

void CReverb::RunNetwork(int32_t m) {
  running_ = true;
  for (int32_t i = 0; i < m; ++i) {
    const double l = up_[0][static_cast<size_t>(i)];
    const double r = up_[1][static_cast<size_t>(i)];
    const double y = dcIn_.Step(l + r);
    double s = (1.0 - a_) * y - a_ * inputState_;
    if (!std::isfinite(s)) s = 0.0;
    inputState_ = s = 0.05 * s;

    double left = 0.0;
    for (CombLine& line : combs_[0]) left += line.Step(s);
    left = a_ap_[2].StepPlain(a_ap_[1].StepPlain(a_ap_[0].StepPlain(left)));
    left = a_ap_[4].StepPlain(a_ap_[3].StepPlain(MidLowpass(&midState_[0], a2_, left)));
    AdvanceGlide();
    left = preDelay_[0].Step(dcOut_[0].Step(left), PreDelayPosition());

    double right = 0.0;
    for (CombLine& line : combs_[1]) right += line.Step(s);
    right = b_ap_[2].StepPlain(b_ap_[1].StepPlain(b_ap_[0].StepPlain(right)));
    right = a_ap_[5].StepPlain(b_ap_[3].StepPlain(MidLowpass(&midState_[1], a2_, right)));
    right = preDelay_[1].Step(dcOut_[1].Step(right), PreDelayPosition());

    net_[0][static_cast<size_t>(i)] = wet_ * left + dry_ * l;
    net_[1][static_cast<size_t>(i)] = wet_ * right + dry_ * r;
  }
}

}  // namespace reverbb
