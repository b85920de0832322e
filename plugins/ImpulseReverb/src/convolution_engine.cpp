#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "impulsereverb/ConvolutionEngine.h"
#include "impulsereverb/KaiserResampler.h"
#include "impulsereverb/SpectrumProducts.h"

namespace impulsereverb {

namespace {

// Products handed to AccumulateProducts at a time.
constexpr int32_t kProductsAtOnce = 16;

// The mean magnitude of an n-point spectrum from its half: the bins between
// 0 and n / 2 stand for their mirror bins too.
double MeanMagnitude(const double* spectrum, int32_t n) {
  const int32_t stride = SpectrumStride(n);
  const double* im = spectrum + stride;
  double sum = std::hypot(spectrum[0], im[0]) + std::hypot(spectrum[n / 2], im[n / 2]);
  for (int32_t k = 1; k < n / 2; ++k) sum += 2.0 * std::hypot(spectrum[k], im[k]);
  return sum / n;
}

}  // namespace

CConvolutionEngine::CConvolutionEngine(bool threaded) {
  longStart_ = std::make_unique<EngineWorker>(threaded, [this] { RunLongStart(); });
  longEnd_ = std::make_unique<EngineWorker>(threaded, [this] { RunLongEnd(); });
}

// The workers are joined before any buffer they use goes away.
CConvolutionEngine::~CConvolutionEngine() {
  longStart_.reset();
  longEnd_.reset();
}

const double* CConvolutionEngine::GetEnvelope(uint32_t* length) const {
  if (length != nullptr) *length = static_cast<uint32_t>(std::min<size_t>(envelope_.size(), prepared_));
  return envelope_.empty() ? nullptr : envelope_.data();
}

bool CConvolutionEngine::CopyEnvelope(std::vector<double>* out) {
  std::unique_lock<std::mutex> buffers(bufferLock_, std::try_to_lock);
  if (!buffers.owns_lock()) return false;
  const size_t n = std::min<size_t>(envelope_.size(), static_cast<size_t>(std::max(prepared_, 0)));
  out->assign(envelope_.begin(), envelope_.begin() + static_cast<std::ptrdiff_t>(n));
  return true;
}

bool CConvolutionEngine::LoadImpulseFrames(const double* interleaved, uint32_t frames, uint32_t rate,
                                           uint32_t hostRate) {
  std::lock_guard<std::mutex> op(operationLock_);
  return LoadFramesLocked(interleaved, frames, rate, hostRate);
}

void CConvolutionEngine::SetImpulseTiming(float timeScale, int32_t startOffset, bool onlyIfChanged) {
  if (onlyIfChanged && timeScale == timeScale_) return;
  std::lock_guard<std::mutex> op(operationLock_);
  timeScale_ = timeScale;
  Rebuild(true, startOffset);
}

void CConvolutionEngine::SetBlockMode(int32_t mode, int32_t startOffset, bool onlyIfChanged) {
  if (onlyIfChanged && mode == mode_) return;
  std::lock_guard<std::mutex> op(operationLock_);
  mode_ = mode;
  const int32_t a = mode == 1 ? 1024 : 512;
  if (a != a_) {
    longEnd_->Wait();
    std::lock_guard<std::mutex> buffers(bufferLock_);
    ReleaseAll();
    short_.Destroy();
    long_.Destroy();
    a_ = a;
    L_ = 16 * a;
  }
  // Until a timing follows a load the scale is not one to build with.
  if (timeScale_ > 0.0f && timeScale_ < 3.0f) Rebuild(false, startOffset);
}

void CConvolutionEngine::ReleaseAll() {
  for (Channel& c : ch_)
    for (AlignedBuffer* b : {&c.longIn, &c.shortIn, &c.current, &c.headSum, &c.shortOut, &c.overlap, &c.longSpec,
                             &c.tailAcc, &c.longOut, &c.headSpectra, &c.tailSpectra, &c.headRing, &c.tailRing})
      b->Release();
  headCount_ = tailCount_ = 0;
  prepared_ = 0;
}

bool CConvolutionEngine::Allocate() {
  const auto a = static_cast<size_t>(a_), L = static_cast<size_t>(L_);
  headSlot_ = 2 * static_cast<size_t>(SpectrumStride(2 * a_));
  tailSlot_ = 2 * static_cast<size_t>(SpectrumStride(2 * L_));
  const size_t hs = headSlot_, ts = tailSlot_;
  bool ok = short_.Create(2 * a_) && long_.Create(2 * L_);
  for (Channel& c : ch_) {
    ok = ok && c.longIn.Assign(L) && c.shortIn.Assign(a) && c.current.Assign(hs) && c.headSum.Assign(hs) &&
         c.shortOut.Assign(2 * a) && c.overlap.Assign(a) && c.longSpec.Assign(ts) && c.tailAcc.Assign(ts) &&
         c.longOut.Assign(2 * L) && c.headSpectra.Assign(static_cast<size_t>(headCount_) * hs) &&
         c.tailSpectra.Assign(static_cast<size_t>(tailCount_) * ts) &&
         c.headRing.Assign(static_cast<size_t>(headCount_) * hs) &&
         c.tailRing.Assign(static_cast<size_t>(tailCount_) * ts);
  }
  return ok;
}

void CConvolutionEngine::Rebuild(bool newTiming, int32_t startOffset) {
  longEnd_->Wait();
  {
    std::lock_guard<std::mutex> buffers(bufferLock_);
    if (loaded_[0].empty()) return;
    std::vector<double> scaled[2];
    const std::vector<double>* source = loaded_;
    if (timeScale_ != 1.0f) {
      TimeScaleImpulse(loaded_[0], loaded_[1], timeScale_, &scaled[0], &scaled[1]);
      if (scaled[0].empty()) return;
      source = scaled;
    }
    const auto length = static_cast<int32_t>(source[0].size());
    // The offset must leave at least one sample.
    const int32_t start = std::clamp(startOffset, 0, length - 1);
    const int32_t p = length - start;
    const double* pre[2] = {source[0].data() + start, source[1].data() + start};
    if (newTiming) {
      envelope_.resize(static_cast<size_t>(p));
      for (int32_t i = 0; i < p; ++i)
        envelope_[static_cast<size_t>(i)] = std::min(1.0, std::max(std::fabs(pre[0][i]), std::fabs(pre[1][i])));
    }
    ReleaseAll();
    if (p > L_) {
      headCount_ = 16;
      tailCount_ = p / L_ - 1 + (p % L_ != 0 ? 1 : 0);
    } else {
      headCount_ = p / a_ + (p % a_ != 0 ? 1 : 0);
      tailCount_ = 0;
    }
    if (!Allocate()) {
      ReleaseAll();
      isPrepared_ = false;
      return;
    }
    prepared_ = p;
    double magnitude = 0.0;
    for (int32_t k = 0; k < headCount_; ++k) {
      const int32_t count = std::min(a_, std::min(p, L_) - k * a_);
      for (int32_t c = 0; c < 2; ++c)
        short_.Forward(pre[c] + static_cast<std::ptrdiff_t>(k) * a_, count, HeadPartition(ch_[c], k));
      magnitude += MeanMagnitude(HeadPartition(ch_[0], k), 2 * a_);
    }
    for (int32_t j = 0; j < tailCount_; ++j) {
      const int32_t first = L_ + j * L_;
      const int32_t count = std::min(L_, p - first);
      for (int32_t c = 0; c < 2; ++c) long_.Forward(pre[c] + first, count, TailPartition(ch_[c], j));
      magnitude += MeanMagnitude(TailPartition(ch_[0], j), 2 * L_);
    }
    // A silent left channel leaves nothing to normalise by: silence.
    if (newTiming) gain_ = magnitude > 0.0 ? 1.0 / (0.5 * magnitude) : 0.0;
  }
  isPrepared_ = true;
  ResetLocked();
}

void CConvolutionEngine::Reset() {
  std::lock_guard<std::mutex> op(operationLock_);
  ResetLocked();
}

void CConvolutionEngine::ResetLocked() {
  longEnd_->Wait();
  std::lock_guard<std::mutex> buffers(bufferLock_);
  for (Channel& c : ch_)
    for (AlignedBuffer* b : {&c.longIn, &c.shortIn, &c.current, &c.headSum, &c.shortOut, &c.overlap, &c.longSpec,
                             &c.tailAcc, &c.longOut, &c.headRing, &c.tailRing})
      b->Zero();
  sp_ = lp_ = tailBinsDone_ = 0;
  headNewest_ = tailNewest_ = 0;
}

double* CConvolutionEngine::HeadSlot(Channel& c, int32_t i) {
  const int32_t s = headCount_;
  return c.headRing.data() + static_cast<size_t>((headNewest_ + s - i + 1) % s) * headSlot_;
}

double* CConvolutionEngine::TailSlot(Channel& c, int32_t i) {
  const int32_t s = tailCount_;
  return c.tailRing.data() + static_cast<size_t>((tailNewest_ + s - i + 1) % s) * tailSlot_;
}

void CConvolutionEngine::AddProducts(bool tail, int32_t first, int32_t end, int32_t fromBin, int32_t toBin,
                                     double* const* acc) {
  const double* x[kProductsAtOnce];
  const double* h[kProductsAtOnce];
  const int32_t stride = static_cast<int32_t>((tail ? tailSlot_ : headSlot_) / 2);
  for (int32_t c = 0; c < 2; ++c) {
    for (int32_t i = first; i < end;) {
      int32_t n = 0;
      for (; n < kProductsAtOnce && i < end; ++n, ++i) {
        x[n] = (tail ? TailSlot(ch_[c], i) : HeadSlot(ch_[c], i)) + fromBin;
        h[n] = (tail ? TailPartition(ch_[c], i) : HeadPartition(ch_[c], i)) + fromBin;
      }
      AccumulateProducts(x, h, n, acc[c] + fromBin, toBin - fromBin, stride);
    }
  }
}

void CConvolutionEngine::RunLongStart() {
  tailNewest_ = (tailNewest_ + 1) % tailCount_;
  const int32_t stride = static_cast<int32_t>(tailSlot_ / 2);
  for (Channel& ch : ch_) {
    std::memset(ch.longOut.data() + L_, 0, sizeof(double) * static_cast<size_t>(L_));
    double* newest = ch.tailRing.data() + static_cast<size_t>(tailNewest_) * tailSlot_;
    std::memcpy(newest, ch.longSpec.data(), sizeof(double) * tailSlot_);
    const double* x = newest;
    const double* h = TailPartition(ch, 0);
    AccumulateProducts(&x, &h, 1, ch.tailAcc.data(), stride, stride);
  }
  long_.BackwardAddBoth(ch_[0].tailAcc.data(), ch_[1].tailAcc.data(), ch_[0].longOut.data(), ch_[1].longOut.data());
  ch_[0].tailAcc.Zero();
  ch_[1].tailAcc.Zero();
}

void CConvolutionEngine::RunLongEnd() {
  std::lock_guard<std::mutex> buffers(bufferLock_);
  long_.ForwardBoth(ch_[0].longIn.data(), ch_[1].longIn.data(), L_, ch_[0].longSpec.data(), ch_[1].longSpec.data());
  for (Channel& ch : ch_)
    std::memmove(ch.longOut.data(), ch.longOut.data() + L_, sizeof(double) * static_cast<size_t>(L_));
}

void CConvolutionEngine::Process(const double* inL, const double* inR, double* outL, double* outR, int32_t count) {
  std::unique_lock<std::mutex> op(operationLock_, std::defer_lock);
  if (!isPrepared_ || !op.try_lock()) {
    if (count > 0) {
      std::memmove(outL, inL, sizeof(double) * static_cast<size_t>(count));
      std::memmove(outR, inR, sizeof(double) * static_cast<size_t>(count));
    }
    return;
  }
  if (count < 1 || prepared_ < 1) return;
  int32_t done = 0;
  while (done < count) {
    const int32_t n = std::min(count - done, a_ - sp_);
    ProcessBlock(inL + done, inR + done, outL + done, outR + done, n);
    done += n;
  }
}

void CConvolutionEngine::ProcessBlock(const double* inL, const double* inR, double* outL, double* outR, int32_t n) {
  const bool hasTail = tailCount_ > 0;
  const bool longStart = lp_ == 0 && hasTail;
  const auto a = static_cast<size_t>(a_);
  const int32_t headStride = static_cast<int32_t>(headSlot_ / 2);
  if (longStart) {
    longEnd_->Wait();
    ch_[0].longIn.Zero();
    ch_[1].longIn.Zero();
    longStart_->Start();
  }
  const bool shortStart = sp_ == 0;
  if (shortStart) {
    blockStart_ = lp_;
    headNewest_ = (headNewest_ + 1) % headCount_;
    for (Channel& c : ch_) {
      std::memcpy(c.headRing.data() + static_cast<size_t>(headNewest_) * headSlot_, c.current.data(),
                  sizeof(double) * headSlot_);
      c.headSum.Zero();
    }
    // the earlier blocks' share of the head, once per block
    double* sums[2] = {ch_[0].headSum.data(), ch_[1].headSum.data()};
    AddProducts(false, 1, headCount_, 0, headStride, sums);
  }
  const double* in[2] = {inL, inR};
  for (int32_t c = 0; c < 2; ++c) {
    ch_[c].shortIn.Zero();
    std::memcpy(ch_[c].longIn.data() + lp_, in[c], sizeof(double) * static_cast<size_t>(n));
    std::memcpy(ch_[c].shortIn.data() + sp_, in[c], sizeof(double) * static_cast<size_t>(n));
  }
  short_.ForwardBoth(ch_[0].shortIn.data(), ch_[1].shortIn.data(), a_, ch_[0].current.data(), ch_[1].current.data());
  for (Channel& ch : ch_) {
    const double* x = ch.current.data();
    const double* h = HeadPartition(ch, 0);
    AccumulateProducts(&x, &h, 1, ch.headSum.data(), headStride, headStride);
  }
  short_.BackwardBothInto(ch_[0].headSum.data(), ch_[1].headSum.data(), ch_[0].shortOut.data(),
                          ch_[1].shortOut.data());
  if (longStart) longStart_->Wait();
  double* out[2] = {outL, outR};
  for (int32_t c = 0; c < 2; ++c) {
    const double* so = ch_[c].shortOut.data() + sp_;
    const double* ov = ch_[c].overlap.data() + sp_;
    const double* lo = ch_[c].longOut.data() + lp_;
    for (int32_t i = 0; i < n; ++i) out[c][i] = (so[i] + ov[i] + (hasTail ? lo[i] : 0.0)) * gain_;
  }
  lp_ += n;
  sp_ += n;
  if (tailCount_ > 1) ScheduleTail();
  if (sp_ == a_) {
    // a call that covered the whole block has already transformed it
    if (!(shortStart && n == a_))
      short_.ForwardBoth(ch_[0].longIn.data() + blockStart_, ch_[1].longIn.data() + blockStart_, a_,
                         ch_[0].current.data(), ch_[1].current.data());
    for (Channel& ch : ch_) std::memcpy(ch.overlap.data(), ch.shortOut.data() + a_, sizeof(double) * a);
    sp_ = 0;
  }
  if (lp_ == L_) {
    if (hasTail) longEnd_->Start();
    lp_ = 0;
    tailBinsDone_ = 0;
  }
}

// The earlier long blocks' share of the tail, spread over the long block by
// bins: each call sums every partition's products over its share of them,
// so the accumulator is read and written once a long block, each bin's sum
// runs in partition order as it would partition by partition, and no call
// takes a whole partition at once.
void CConvolutionEngine::ScheduleTail() {
  const auto stride = static_cast<int32_t>(tailSlot_ / 2);
  const int32_t due = lp_ == L_ ? stride : static_cast<int32_t>(static_cast<int64_t>(stride) * lp_ / L_) / 4 * 4;
  if (due <= tailBinsDone_) return;
  double* acc[2] = {ch_[0].tailAcc.data(), ch_[1].tailAcc.data()};
  AddProducts(true, 1, tailCount_, tailBinsDone_, due, acc);
  tailBinsDone_ = due;
}

}  // namespace impulsereverb
