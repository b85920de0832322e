// Zero-latency convolution of a mono stream of doubles with a response of any
// length: the first L samples of the response in partitions of S, the rest in
// partitions of L, each partition kept as the spectrum of itself padded to
// twice its length, past input spectra in rings. The newest samples meet the
// first small partition on every call, so nothing is delayed. Spectra are
// those of real transforms, S + 1 (or L + 1) bins in split form.
#pragma once

#include <cstdint>
#include <vector>

#include "RealFftPair.h"

namespace midside {

// One prepared response: partition spectra and the rings that go with them.
struct PartitionSet {
  int32_t length = 0;
  int32_t smallCount = 0;
  int32_t largeCount = 0;
  // Small partitions at the start that are all zero: a response that starts
  // later than S (a linear-phase filter centred on a longer one's delay) has
  // nothing for the newest samples, nor for the blocks those partitions meet.
  int32_t zeroSmall = 0;
  std::vector<double> smallSpectra;  // smallCount spectra of 2S points
  std::vector<double> largeSpectra;  // largeCount spectra of 2L points
  // Past block spectra, one entry per partition; the entry after the newest
  // gathers the current small block while it arrives.
  std::vector<double> smallRing;
  std::vector<double> largeRing;
  std::vector<const double*> entries;  // room for the ring entries one product pass reads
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
  // The same for float samples, widened on the way in and rounded on the
  // way out: the output is the double form's, rounded.
  void Process(const float* in, float* out, int32_t count);
  void ResetState();

 private:
  template <class Sample>
  void ProcessPieces(const Sample* in, Sample* out, int32_t count);
  template <class Sample>
  void ProcessPiece(const Sample* in, Sample* out, int32_t n);
  void FinishSmallBlock();
  void FinishLargeBlock();
  int32_t smallStride() const { return 2 * (S_ + 1); }
  int32_t largeStride() const { return 2 * (L_ + 1); }
  // Ring entry j blocks back (j = 0 the newest).
  static double* Back(std::vector<double>& ring, int32_t count, int32_t position, int32_t stride, int32_t j);

  int32_t S_ = 1024;
  int32_t L_ = 16384;
  PartitionSet current_;
  PartitionSet pending_;
  bool hasPending_ = false;
  bool installed_ = false;

  RealFftPair smallFft_, largeFft_;
  int32_t smallPos_ = 0, largePos_ = 0;
  int32_t smallRingPos_ = 0, largeRingPos_ = 0;
  std::vector<double> pieceSpectrum_;  // one small spectrum
  std::vector<double> smallSum_;       // older partitions, then this block's own
  const double* smallResult_ = nullptr;  // 2S, in smallFft_'s buffer
  std::vector<double> smallOverlap_;   // S
  std::vector<double> largeInput_;     // L
  std::vector<double> largeSum_;       // one large spectrum
  std::vector<double> largeOut_;       // 2L: this large block's share, then the next one's
};

}  // namespace midside
