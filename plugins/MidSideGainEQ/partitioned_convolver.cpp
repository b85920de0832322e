#include "PartitionedConvolver.h"

#include <algorithm>
#include <cstring>

namespace midside {
namespace {

bool PowerOfTwo(int32_t n) { return n > 0 && (n & (n - 1)) == 0; }

void Zero(std::vector<double>& v) { std::fill(v.begin(), v.end(), 0.0); }

}  // namespace

bool ComplexFftPair::Create(int32_t n, bool measure) {
  if (n == size_) return true;
  Destroy();
  work_.assign(static_cast<size_t>(2 * n), 0.0);
  const int32_t flags = measure ? 0 : fft::FFT_ESTIMATE;
  forward_ = fft::CreateFftPlanLocked(n, work_.data(), work_.data(), fft::kFftForward, flags);
  backward_ = fft::CreateFftPlanLocked(n, work_.data(), work_.data(), fft::kFftBackward, flags);
  std::fill(work_.begin(), work_.end(), 0.0);  // timing ran on the buffer
  if (forward_ == nullptr || backward_ == nullptr) {
    Destroy();
    return false;
  }
  size_ = n;
  return true;
}

void ComplexFftPair::Destroy() {
  if (forward_ != nullptr) fft::DestroyFftPlanLocked(forward_);
  if (backward_ != nullptr) fft::DestroyFftPlanLocked(backward_);
  forward_ = backward_ = nullptr;
  work_.clear();
  size_ = 0;
}

void ComplexFftPair::Forward(const double* samples, int32_t offset, int32_t count, double* spectrum) {
  double* w = work_.data();
  std::memset(w, 0, sizeof(double) * work_.size());
  for (int32_t k = 0; k < count; ++k) w[2 * (offset + k)] = samples[k];
  fft::ExecuteFftPlan(forward_);
  std::memcpy(spectrum, w, sizeof(double) * work_.size());
}

void ComplexFftPair::BackwardAdd(const double* spectrum, double* out, int32_t count) {
  double* w = work_.data();
  std::memcpy(w, spectrum, sizeof(double) * work_.size());
  fft::ExecuteFftPlan(backward_);
  const double scale = 1.0 / size_;
  for (int32_t k = 0; k < count; ++k) out[k] += w[2 * k] * scale;
}

PartitionedConvolver::PartitionedConvolver() = default;

bool PartitionedConvolver::SetPartitionSizes(int32_t smallSize, int32_t largeSize) {
  if (!PowerOfTwo(smallSize) || !PowerOfTwo(largeSize) || smallSize >= largeSize) return false;
  if (smallSize == S_ && largeSize == L_ && smallFft_.size() == 2 * S_) return true;
  S_ = smallSize;
  L_ = largeSize;
  current_ = PartitionSet{};
  pending_ = PartitionSet{};
  hasPending_ = installed_ = false;
  if (!smallFft_.Create(2 * S_, true) || !largeFft_.Create(2 * L_)) return false;
  const auto s = static_cast<size_t>(S_), l = static_cast<size_t>(L_);
  smallBlock_.assign(s, 0.0);
  pieceSpectrum_.assign(4 * s, 0.0);
  smallSum_.assign(4 * s, 0.0);
  smallResult_.assign(2 * s, 0.0);
  smallOverlap_.assign(s, 0.0);
  largeInput_.assign(l, 0.0);
  largeSum_.assign(4 * l, 0.0);
  largeOut_.assign(2 * l, 0.0);
  ResetState();
  return true;
}

bool PartitionedConvolver::LoadImpulseResponse(const double* h, int32_t length) {
  if (h == nullptr || length <= 0 || smallFft_.size() != 2 * S_) return false;
  PartitionSet set;
  set.length = length;
  if (L_ < length) {
    set.smallCount = L_ / S_;
    set.largeCount = (length - L_ + L_ - 1) / L_;
  } else {
    set.smallCount = (length + S_ - 1) / S_;
  }
  const auto s4 = static_cast<size_t>(4 * S_), l4 = static_cast<size_t>(4 * L_);
  set.smallSpectra.assign(s4 * static_cast<size_t>(set.smallCount), 0.0);
  set.smallRing.assign(s4 * static_cast<size_t>(set.smallCount), 0.0);
  set.largeSpectra.assign(l4 * static_cast<size_t>(set.largeCount), 0.0);
  set.largeRing.assign(l4 * static_cast<size_t>(set.largeCount), 0.0);
  // The partitions are transformed on this thread with plans of their own,
  // so the audio side's transforms are not touched.
  ComplexFftPair smallFft, largeFft;
  if (!smallFft.Create(2 * S_)) return false;
  for (int32_t k = 0; k < set.smallCount; ++k) {
    const int32_t at = k * S_;
    smallFft.Forward(h + at, 0, std::min(S_, length - at), set.smallSpectra.data() + s4 * static_cast<size_t>(k));
  }
  if (set.largeCount > 0) {
    if (!largeFft.Create(2 * L_)) return false;
    for (int32_t k = 0; k < set.largeCount; ++k) {
      const int32_t at = L_ + k * L_;
      largeFft.Forward(h + at, 0, std::min(L_, length - at), set.largeSpectra.data() + l4 * static_cast<size_t>(k));
    }
  }
  pending_ = std::move(set);
  hasPending_ = true;
  return true;
}

void PartitionedConvolver::InstallImpulseResponse() {
  if (!hasPending_) return;
  std::swap(current_, pending_);
  hasPending_ = false;
  installed_ = true;
  ResetState();
}

void PartitionedConvolver::ResetState() {
  Zero(current_.smallRing);
  Zero(current_.largeRing);
  Zero(smallBlock_);
  Zero(smallSum_);
  Zero(smallResult_);
  Zero(smallOverlap_);
  Zero(largeInput_);
  Zero(largeSum_);
  Zero(largeOut_);
  smallPos_ = largePos_ = 0;
  smallRingPos_ = largeRingPos_ = 0;
  pieceWasWholeBlock_ = false;
}

const double* PartitionedConvolver::Back(const std::vector<double>& ring, int32_t count, int32_t position,
                                         int32_t stride, int32_t j) {
  const int32_t entry = ((position - j) % count + count) % count;
  return ring.data() + static_cast<size_t>(entry) * static_cast<size_t>(stride);
}

void PartitionedConvolver::MultiplyAdd(const double* x, const double* h, double* sum, int32_t complexCount) {
  for (int32_t k = 0; k < complexCount; ++k) {
    const double xr = x[2 * k], xi = x[2 * k + 1], hr = h[2 * k], hi = h[2 * k + 1];
    sum[2 * k] += xr * hr - xi * hi;
    sum[2 * k + 1] += xr * hi + xi * hr;
  }
}

void PartitionedConvolver::Process(const double* in, double* out, int32_t count) {
  if (count <= 0) return;
  if (!installed_) {
    if (in != out) std::memmove(out, in, sizeof(double) * static_cast<size_t>(count));
    return;
  }
  // Pieces never cross a small-block boundary.
  int32_t done = 0;
  while (done < count) {
    const int32_t n = std::min(count - done, S_ - smallPos_);
    ProcessPiece(in + done, out + done, n);
    done += n;
  }
}

void PartitionedConvolver::ProcessPiece(const double* in, double* out, int32_t n) {
  const int32_t s2 = 2 * S_;
  std::memcpy(smallBlock_.data() + smallPos_, in, sizeof(double) * static_cast<size_t>(n));
  if (current_.largeCount > 0) std::memcpy(largeInput_.data() + largePos_, in, sizeof(double) * static_cast<size_t>(n));
  // smallSum holds the older partitions plus partition 0 times what came
  // before in this block; adding this piece's share completes it up to here.
  smallFft_.Forward(in, smallPos_, n, pieceSpectrum_.data());
  MultiplyAdd(pieceSpectrum_.data(), current_.smallSpectra.data(), smallSum_.data(), s2);
  Zero(smallResult_);
  smallFft_.BackwardAdd(smallSum_.data(), smallResult_.data(), s2);
  for (int32_t i = 0; i < n; ++i) {
    double y = smallOverlap_[static_cast<size_t>(smallPos_ + i)] + smallResult_[static_cast<size_t>(smallPos_ + i)];
    if (current_.largeCount > 0) y += largeOut_[static_cast<size_t>(largePos_ + i)];
    out[i] = y;
  }
  pieceWasWholeBlock_ = smallPos_ == 0 && n == S_;
  smallPos_ += n;
  largePos_ += n;
  if (smallPos_ == S_) FinishSmallBlock();
  if (current_.largeCount > 0 && largePos_ == L_) FinishLargeBlock();
  if (largePos_ >= L_) largePos_ = 0;
}

void PartitionedConvolver::FinishSmallBlock() {
  const int32_t s2 = 2 * S_, stride = 4 * S_, count = current_.smallCount;
  std::memcpy(smallOverlap_.data(), smallResult_.data() + S_, sizeof(double) * static_cast<size_t>(S_));
  smallPos_ = 0;
  if (count > 1) {
    smallRingPos_ = (smallRingPos_ + 1) % count;
    double* newest = current_.smallRing.data() + static_cast<size_t>(smallRingPos_) * static_cast<size_t>(stride);
    if (pieceWasWholeBlock_)
      std::memcpy(newest, pieceSpectrum_.data(), sizeof(double) * static_cast<size_t>(stride));
    else
      smallFft_.Forward(smallBlock_.data(), 0, S_, newest);
  }
  Zero(smallBlock_);
  Zero(smallSum_);
  // Partition k meets the block k blocks back; the block just ended is 1 back.
  for (int32_t k = 1; k < count; ++k)
    MultiplyAdd(Back(current_.smallRing, count, smallRingPos_, stride, k - 1),
                current_.smallSpectra.data() + static_cast<size_t>(k) * static_cast<size_t>(stride), smallSum_.data(),
                s2);
}

void PartitionedConvolver::FinishLargeBlock() {
  const int32_t l2 = 2 * L_, stride = 4 * L_, count = current_.largeCount;
  largeRingPos_ = (largeRingPos_ + 1) % count;
  double* newest = current_.largeRing.data() + static_cast<size_t>(largeRingPos_) * static_cast<size_t>(stride);
  largeFft_.Forward(largeInput_.data(), 0, L_, newest);
  Zero(largeSum_);
  // Large partition 0 (response from L on) meets the large block just ended.
  for (int32_t k = 0; k < count; ++k)
    MultiplyAdd(Back(current_.largeRing, count, largeRingPos_, stride, k),
                current_.largeSpectra.data() + static_cast<size_t>(k) * static_cast<size_t>(stride), largeSum_.data(),
                l2);
  std::memmove(largeOut_.data(), largeOut_.data() + L_, sizeof(double) * static_cast<size_t>(L_));
  std::fill(largeOut_.begin() + L_, largeOut_.end(), 0.0);
  largeFft_.BackwardAdd(largeSum_.data(), largeOut_.data(), l2);
  largePos_ = 0;
}

}  // namespace midside
