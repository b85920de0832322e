#include "PartitionedConvolver.h"

#include <algorithm>
#include <cstring>

#include "SpectrumKernels.h"

namespace midside {
namespace {

bool PowerOfTwo(int32_t n) { return n > 0 && (n & (n - 1)) == 0; }

void Zero(std::vector<double>& v) { std::fill(v.begin(), v.end(), 0.0); }

// The partitions carry the inverse transform's 1/N (a power of two, so exact).
void Scale(double* x, size_t n, double by) {
  for (size_t i = 0; i < n; ++i) x[i] *= by;
}

}  // namespace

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
  pieceSpectrum_.assign(static_cast<size_t>(smallStride()), 0.0);
  smallSum_.assign(static_cast<size_t>(smallStride()), 0.0);
  smallOverlap_.assign(s, 0.0);
  largeInput_.assign(l, 0.0);
  largeSum_.assign(static_cast<size_t>(largeStride()), 0.0);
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
  const auto s4 = static_cast<size_t>(smallStride()), l4 = static_cast<size_t>(largeStride());
  set.smallSpectra.assign(s4 * static_cast<size_t>(set.smallCount), 0.0);
  set.smallRing.assign(s4 * static_cast<size_t>(set.smallCount), 0.0);
  set.largeSpectra.assign(l4 * static_cast<size_t>(set.largeCount), 0.0);
  set.largeRing.assign(l4 * static_cast<size_t>(set.largeCount), 0.0);
  set.entries.assign(static_cast<size_t>(std::max(set.smallCount, set.largeCount)), nullptr);
  // The partitions are transformed on this thread with plans of their own,
  // so the audio side's transforms are not touched.
  RealFftPair smallFft, largeFft;
  if (!smallFft.Create(2 * S_)) return false;
  for (int32_t k = 0; k < set.smallCount; ++k) {
    const int32_t at = k * S_;
    double* spectrum = set.smallSpectra.data() + s4 * static_cast<size_t>(k);
    smallFft.Forward(h + at, 0, std::min(S_, length - at), spectrum);
    Scale(spectrum, s4, 1.0 / (2 * S_));
  }
  const auto zeros = std::find_if(h, h + length, [](double v) { return v != 0.0; }) - h;
  set.zeroSmall = std::min(set.smallCount, static_cast<int32_t>(zeros / S_));
  if (set.largeCount > 0) {
    if (!largeFft.Create(2 * L_)) return false;
    for (int32_t k = 0; k < set.largeCount; ++k) {
      const int32_t at = L_ + k * L_;
      double* spectrum = set.largeSpectra.data() + l4 * static_cast<size_t>(k);
      largeFft.Forward(h + at, 0, std::min(L_, length - at), spectrum);
      Scale(spectrum, l4, 1.0 / (2 * L_));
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
  Zero(pieceSpectrum_);
  Zero(smallSum_);
  Zero(smallOverlap_);
  Zero(largeInput_);
  Zero(largeSum_);
  Zero(largeOut_);
  smallPos_ = largePos_ = 0;
  smallRingPos_ = largeRingPos_ = 0;
}

double* PartitionedConvolver::Back(std::vector<double>& ring, int32_t count, int32_t position, int32_t stride,
                                   int32_t j) {
  const int32_t entry = ((position - j) % count + count) % count;
  return ring.data() + static_cast<size_t>(entry) * static_cast<size_t>(stride);
}

void PartitionedConvolver::Process(const double* in, double* out, int32_t count) { ProcessPieces(in, out, count); }

void PartitionedConvolver::Process(const float* in, float* out, int32_t count) { ProcessPieces(in, out, count); }

template <class Sample>
void PartitionedConvolver::ProcessPieces(const Sample* in, Sample* out, int32_t count) {
  if (count <= 0) return;
  if (!installed_) {
    if (in != out) std::memmove(out, in, sizeof(Sample) * static_cast<size_t>(count));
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

template <class Sample>
void PartitionedConvolver::ProcessPiece(const Sample* in, Sample* out, int32_t n) {
  const int32_t bins = S_ + 1;
  if (current_.largeCount > 0) std::copy(in, in + n, largeInput_.data() + largePos_);
  // The entry after the newest is the oldest, which no partition reads any
  // more: the current block's spectrum gathers there, piece by piece (the
  // transform is linear), so the finished block needs no transform of its own.
  double* gathering = Back(current_.smallRing, current_.smallCount, smallRingPos_, smallStride(), -1);
  const bool whole = smallPos_ == 0 && n == S_;
  double* piece = whole ? gathering : pieceSpectrum_.data();
  smallFft_.Forward(in, smallPos_, n, piece);
  if (!whole) {
    if (smallPos_ == 0) std::memset(gathering, 0, sizeof(double) * static_cast<size_t>(smallStride()));
    for (int32_t k = 0; k < 2 * bins; ++k) gathering[k] += piece[k];
  }
  // smallSum holds the older partitions plus partition 0 times what came
  // before in this block; adding this piece's share completes it up to here.
  if (current_.zeroSmall == 0) MultiplyAccumulateSplit(piece, current_.smallSpectra.data(), smallSum_.data(), bins);
  smallResult_ = smallFft_.Backward(smallSum_.data());
  const double* overlap = smallOverlap_.data() + smallPos_;
  const double* result = smallResult_ + smallPos_;
  if (current_.largeCount > 0) {
    const double* large = largeOut_.data() + largePos_;
    for (int32_t i = 0; i < n; ++i) out[i] = static_cast<Sample>(overlap[i] + result[i] + large[i]);
  } else {
    for (int32_t i = 0; i < n; ++i) out[i] = static_cast<Sample>(overlap[i] + result[i]);
  }
  smallPos_ += n;
  largePos_ += n;
  if (smallPos_ == S_) FinishSmallBlock();
  if (current_.largeCount > 0 && largePos_ == L_) FinishLargeBlock();
  if (largePos_ >= L_) largePos_ = 0;
}

void PartitionedConvolver::FinishSmallBlock() {
  const int32_t stride = smallStride(), count = current_.smallCount;
  std::memcpy(smallOverlap_.data(), smallResult_ + S_, sizeof(double) * static_cast<size_t>(S_));
  smallPos_ = 0;
  smallRingPos_ = (smallRingPos_ + 1) % count;  // the gathered block becomes the newest
  // Partition k meets the block k blocks back; the block just ended is 1 back.
  const int32_t first = std::max(1, current_.zeroSmall);
  for (int32_t k = first; k < count; ++k)
    current_.entries[static_cast<size_t>(k - first)] = Back(current_.smallRing, count, smallRingPos_, stride, k - 1);
  ActiveSpectrumKernels().sumOfProducts(current_.entries.data(), current_.smallSpectra.data() + first * stride,
                                        stride, std::max(0, count - first), smallSum_.data(), S_ + 1);
}

void PartitionedConvolver::FinishLargeBlock() {
  const int32_t stride = largeStride(), count = current_.largeCount;
  largeRingPos_ = (largeRingPos_ + 1) % count;
  double* newest = Back(current_.largeRing, count, largeRingPos_, stride, 0);
  largeFft_.Forward(largeInput_.data(), 0, L_, newest);
  // Large partition 0 (response from L on) meets the large block just ended.
  for (int32_t k = 0; k < count; ++k)
    current_.entries[static_cast<size_t>(k)] = Back(current_.largeRing, count, largeRingPos_, stride, k);
  ActiveSpectrumKernels().sumOfProducts(current_.entries.data(), current_.largeSpectra.data(), stride, count,
                                        largeSum_.data(), L_ + 1);
  std::memmove(largeOut_.data(), largeOut_.data() + L_, sizeof(double) * static_cast<size_t>(L_));
  std::fill(largeOut_.begin() + L_, largeOut_.end(), 0.0);
  const double* result = largeFft_.Backward(largeSum_.data());
  for (int32_t i = 0; i < 2 * L_; ++i) largeOut_[static_cast<size_t>(i)] += result[i];
  largePos_ = 0;
}

}  // namespace midside
