#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "impulsereverb/ConvolutionEngine.h"
#include "impulsereverb/KaiserResampler.h"

namespace impulsereverb {

namespace {

// y += x h over n interleaved complex values.
void ComplexMultiplyAccumulate(const double* x, const double* h, double* y, int32_t n) {
  for (int32_t k = 0; k < 2 * n; k += 2) {
    const double xr = x[k], xi = x[k + 1], hr = h[k], hi = h[k + 1];
    y[k] += xr * hr - xi * hi;
    y[k + 1] += xr * hi + xi * hr;
  }
}

void AddInto(double* y, const double* x, size_t n) {
  for (size_t k = 0; k < n; ++k) y[k] += x[k];
}

}  // namespace

CConvolutionEngine::CConvolutionEngine(bool threaded) {
  longStart_ = std::make_unique<EngineWorker>(threaded, [this] { RunLongStart(); });
  longEnd_ = std::make_unique<EngineWorker>(threaded, [this] { RunLongEnd(); });
  for (int32_t w = 0; w < 2; ++w)
    mulWorker_[w] = std::make_unique<EngineWorker>(threaded, [this, w] { RunMul(mul_[w]); });
}

// The workers are joined before any buffer they use goes away.
CConvolutionEngine::~CConvolutionEngine() {
  longStart_.reset();
  longEnd_.reset();
  mulWorker_[0].reset();
  mulWorker_[1].reset();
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
  for (MulJob& j : mul_)
    for (auto& row : j.acc)
      for (AlignedBuffer& b : row) b.Release();
  headCount_ = tailCount_ = 0;
  prepared_ = 0;
}

bool CConvolutionEngine::Allocate() {
  const auto a = static_cast<size_t>(a_), L = static_cast<size_t>(L_);
  bool ok = short_.Create(2 * a_) && long_.Create(2 * L_);
  for (Channel& c : ch_) {
    ok = ok && c.longIn.Assign(L) && c.shortIn.Assign(a) && c.current.Assign(4 * a) && c.headSum.Assign(4 * a) &&
         c.shortOut.Assign(2 * a) && c.overlap.Assign(a) && c.longSpec.Assign(4 * L) && c.tailAcc.Assign(4 * L) &&
         c.longOut.Assign(2 * L) && c.headSpectra.Assign(static_cast<size_t>(headCount_) * 4 * a) &&
         c.tailSpectra.Assign(static_cast<size_t>(tailCount_) * 4 * L) &&
         c.headRing.Assign(static_cast<size_t>(headCount_) * 4 * a) &&
         c.tailRing.Assign(static_cast<size_t>(tailCount_) * 4 * L);
  }
  for (MulJob& j : mul_)
    for (int32_t c = 0; c < 2; ++c) ok = ok && j.acc[0][c].Assign(4 * a) && j.acc[1][c].Assign(4 * L);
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
    auto sumMagnitude = [&magnitude](const double* spectrum, int32_t size) {
      double sum = 0.0;
      for (int32_t k = 0; k < size; ++k) sum += std::hypot(spectrum[2 * k], spectrum[2 * k + 1]);
      magnitude += sum / size;
    };
    for (int32_t k = 0; k < headCount_; ++k) {
      const int32_t count = std::min(a_, std::min(p, L_) - k * a_);
      for (int32_t c = 0; c < 2; ++c)
        short_.Forward(c, pre[c] + static_cast<std::ptrdiff_t>(k) * a_, count,
                       ch_[c].headSpectra.data() + static_cast<size_t>(k) * 4 * a_);
      sumMagnitude(ch_[0].headSpectra.data() + static_cast<size_t>(k) * 4 * a_, 2 * a_);
    }
    for (int32_t j = 0; j < tailCount_; ++j) {
      const int32_t first = L_ + j * L_;
      const int32_t count = std::min(L_, p - first);
      for (int32_t c = 0; c < 2; ++c)
        long_.Forward(c, pre[c] + first, count, ch_[c].tailSpectra.data() + static_cast<size_t>(j) * 4 * L_);
      sumMagnitude(ch_[0].tailSpectra.data() + static_cast<size_t>(j) * 4 * L_, 2 * L_);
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
  for (MulJob& j : mul_)
    for (auto& row : j.acc)
      for (AlignedBuffer& b : row) b.Zero();
  sp_ = lp_ = tailProgress_ = 0;
  headNewest_ = tailNewest_ = 0;
}

double* CConvolutionEngine::HeadSlot(Channel& c, int32_t i) {
  const int32_t s = headCount_;
  return c.headRing.data() + static_cast<size_t>((headNewest_ + s - i + 1) % s) * 4 * a_;
}

double* CConvolutionEngine::TailSlot(Channel& c, int32_t i) {
  const int32_t s = tailCount_;
  return c.tailRing.data() + static_cast<size_t>((tailNewest_ + s - i + 1) % s) * 4 * L_;
}

void CConvolutionEngine::RunMul(MulJob& job) {
  const int32_t count = job.tail ? tailCount_ : headCount_;
  const int32_t size = job.tail ? 2 * L_ : 2 * a_;
  for (int32_t c = 0; c < 2; ++c) {
    double* acc = job.acc[job.tail ? 1 : 0][c].data();
    for (int32_t i = job.first; i < job.end && i < count; ++i) {
      const double* slot = job.tail ? TailSlot(ch_[c], i) : HeadSlot(ch_[c], i);
      const double* h = (job.tail ? ch_[c].tailSpectra.data() : ch_[c].headSpectra.data()) +
                        static_cast<size_t>(i) * 2 * static_cast<size_t>(size);
      ComplexMultiplyAccumulate(slot, h, acc, size);
    }
  }
}

void CConvolutionEngine::RunLongStart() {
  tailNewest_ = (tailNewest_ + 1) % tailCount_;
  const auto size = static_cast<size_t>(4 * L_);
  for (Channel& ch : ch_) {
    std::memset(ch.longOut.data() + L_, 0, sizeof(double) * static_cast<size_t>(L_));
    double* newest = ch.tailRing.data() + static_cast<size_t>(tailNewest_) * size;
    std::memcpy(newest, ch.longSpec.data(), sizeof(double) * size);
    ComplexMultiplyAccumulate(newest, ch.tailSpectra.data(), ch.tailAcc.data(), 2 * L_);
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
    for (Channel& c : ch_)
      std::memcpy(c.headRing.data() + static_cast<size_t>(headNewest_) * 4 * a, c.current.data(),
                  sizeof(double) * 4 * a);
    const int32_t h = headCount_ / 2;
    mul_[0].first = 1;
    mul_[0].end = std::min(h + 1, headCount_);
    mul_[1].first = h + 1;
    mul_[1].end = std::min(2 * h + 1, headCount_);
    for (int32_t w = 0; w < 2; ++w) {
      mul_[w].tail = false;
      mul_[w].acc[0][0].Zero();
      mul_[w].acc[0][1].Zero();
      mulWorker_[w]->Start();
    }
  }
  const double* in[2] = {inL, inR};
  for (int32_t c = 0; c < 2; ++c) {
    ch_[c].shortIn.Zero();
    std::memcpy(ch_[c].longIn.data() + lp_, in[c], sizeof(double) * static_cast<size_t>(n));
    std::memcpy(ch_[c].shortIn.data() + sp_, in[c], sizeof(double) * static_cast<size_t>(n));
  }
  if (shortStart) {
    mulWorker_[0]->Wait();
    mulWorker_[1]->Wait();
    for (int32_t c = 0; c < 2; ++c) {
      std::memcpy(ch_[c].headSum.data(), mul_[0].acc[0][c].data(), sizeof(double) * 4 * a);
      AddInto(ch_[c].headSum.data(), mul_[1].acc[0][c].data(), 4 * a);
    }
  }
  short_.ForwardBoth(ch_[0].shortIn.data(), ch_[1].shortIn.data(), a_, ch_[0].current.data(), ch_[1].current.data());
  for (Channel& ch : ch_) {
    ComplexMultiplyAccumulate(ch.current.data(), ch.headSpectra.data(), ch.headSum.data(), 2 * a_);
    ch.shortOut.Zero();
  }
  short_.BackwardAddBoth(ch_[0].headSum.data(), ch_[1].headSum.data(), ch_[0].shortOut.data(), ch_[1].shortOut.data());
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
    tailProgress_ = 0;
  }
}

void CConvolutionEngine::ScheduleTail() {
  const auto bound = static_cast<int32_t>(static_cast<int64_t>(tailCount_ - 1) * lp_ / L_);
  const int32_t first = tailProgress_ + 1;
  const int32_t end = bound + 1;
  if (end <= first) return;
  tailProgress_ = bound;
  const int32_t k = end - first;
  if (k == 1) {
    for (int32_t c = 0; c < 2; ++c)
      ComplexMultiplyAccumulate(TailSlot(ch_[c], first),
                                ch_[c].tailSpectra.data() + static_cast<size_t>(first) * 4 * L_,
                                ch_[c].tailAcc.data(), 2 * L_);
    return;
  }
  mul_[0].first = first;
  mul_[0].end = first + k / 2;
  mul_[1].first = first + k / 2;
  mul_[1].end = end;
  for (int32_t w = 0; w < 2; ++w) {
    mul_[w].tail = true;
    mul_[w].acc[1][0].Zero();
    mul_[w].acc[1][1].Zero();
    mulWorker_[w]->Start();
  }
  mulWorker_[0]->Wait();
  mulWorker_[1]->Wait();
  for (int32_t c = 0; c < 2; ++c)
    for (int32_t w = 0; w < 2; ++w)
      AddInto(ch_[c].tailAcc.data(), mul_[w].acc[1][c].data(), static_cast<size_t>(4 * L_));
}

}  // namespace impulsereverb
