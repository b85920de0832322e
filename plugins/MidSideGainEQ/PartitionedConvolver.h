// Zero-latency convolution of a mono stream of doubles with a response of any
// length: the first L samples of the response in partitions of S, the rest in
// partitions of L, each partition kept as the spectrum of itself padded to
// twice its length, past input spectra in rings. The newest samples meet the
// first small partition on every call, so nothing is delayed.
#pragma once

#include <cstdint>
#include <vector>

#include "fft/Fft.h"

namespace midside {

// A forward and a backward complex transform of one size on one work buffer.
class ComplexFftPair {
 public:
  ComplexFftPair() = default;
  ~ComplexFftPair() { Destroy(); }
  ComplexFftPair(const ComplexFftPair&) = delete;
  ComplexFftPair& operator=(const ComplexFftPair&) = delete;

  // measure: time the kernel sets and keep the fastest (for transforms that
  // run on every block); otherwise the preferred set is taken at once.
  bool Create(int32_t n, bool measure = false);
  void Destroy();
  int32_t size() const { return size_; }
  // spectrum = FFT of `count` real samples placed at `offset`, zeros elsewhere.
  void Forward(const double* samples, int32_t offset, int32_t count, double* spectrum);
  // out[i] += re(IFFT(spectrum))[i] / size() for i < count.
  void BackwardAdd(const double* spectrum, double* out, int32_t count);

 private:
  int32_t size_ = 0;
  std::vector<double> work_;
  fft::FftPlan* forward_ = nullptr;
  fft::FftPlan* backward_ = nullptr;
};

// One prepared response: partition spectra and the rings that go with them.
struct PartitionSet {
  int32_t length = 0;
  int32_t smallCount = 0;
  int32_t largeCount = 0;
  std::vector<double> smallSpectra;  // smallCount x 4S
  std::vector<double> largeSpectra;  // largeCount x 4L
  std::vector<double> smallRing;     // smallCount x 4S: past small-block spectra
  std::vector<double> largeRing;     // largeCount x 4L: past large-block spectra
};

class PartitionedConvolver {
 public:
  PartitionedConvolver();

  // Sizes are powers of two with small < large; a change drops any response.
  bool SetPartitionSizes(int32_t smallSize, int32_t largeSize);
  int32_t smallSize() const { return S_; }
  int32_t largeSize() const { return L_; }

  // Prepares the response for the next installation (allocates; not for the
  // audio thread). False when memory or a transform could not be had.
  bool LoadImpulseResponse(const double* h, int32_t length);
  // Makes the prepared response current and restarts from silence; allocates nothing.
  void InstallImpulseResponse();
  bool installed() const { return installed_; }
  int32_t smallPartitions() const { return current_.smallCount; }
  int32_t largePartitions() const { return current_.largeCount; }

  // Convolves count new samples; before any installation the input passes.
  void Process(const double* in, double* out, int32_t count);
  void ResetState();

 private:
  void ProcessPiece(const double* in, double* out, int32_t n);
  void FinishSmallBlock();
  void FinishLargeBlock();
  static void MultiplyAdd(const double* x, const double* h, double* sum, int32_t complexCount);
  // Ring entry j blocks back (j = 0 the newest).
  static const double* Back(const std::vector<double>& ring, int32_t count, int32_t position, int32_t stride,
                            int32_t j);

  int32_t S_ = 1024;
  int32_t L_ = 16384;
  PartitionSet current_;
  PartitionSet pending_;
  bool hasPending_ = false;
  bool installed_ = false;

  ComplexFftPair smallFft_, largeFft_;
  int32_t smallPos_ = 0, largePos_ = 0;
  int32_t smallRingPos_ = 0, largeRingPos_ = 0;
  std::vector<double> smallBlock_;     // S: this block's samples so far
  std::vector<double> pieceSpectrum_;  // 4S
  bool pieceWasWholeBlock_ = false;
  std::vector<double> smallSum_;       // 4S: older partitions, then this block's own
  std::vector<double> smallResult_;    // 2S
  std::vector<double> smallOverlap_;   // S
  std::vector<double> largeInput_;     // L
  std::vector<double> largeSum_;       // 4L
  std::vector<double> largeOut_;       // 2L: this large block's share, then the next one's
};

}  // namespace midside
