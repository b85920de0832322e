// Zero-latency stereo convolution in double precision: the impulse is cut
// into a head of short partitions and a tail of long ones, each multiplied
// in the frequency domain; the current short block's own product is redone
// on every call, so no latency is added. The long transforms run on two
// workers; the products, a few microseconds a block, on the caller's thread,
// where they cost less than handing them over.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "impulsereverb/AlignedBuffer.h"
#include "impulsereverb/EngineWorker.h"
#include "impulsereverb/FftPair.h"

namespace impulsereverb {

class CConvolutionEngine {
 public:
  // threaded false runs the workers' jobs on the calling thread.
  explicit CConvolutionEngine(bool threaded = true);
  ~CConvolutionEngine();
  CConvolutionEngine(const CConvolutionEngine&) = delete;
  CConvolutionEngine& operator=(const CConvolutionEngine&) = delete;

  // Reads impulse number from folder's impulse data file and brings it to
  // hostRate; false (nothing changed) when the file or entry is unusable.
  bool LoadImpulse(int32_t number, const char* folder, uint32_t hostRate);
  // The same from interleaved stereo frames at rate.
  bool LoadImpulseFrames(const double* interleaved, uint32_t frames, uint32_t rate, uint32_t hostRate);
  // Full rebuild: partitions, envelope, normalisation gain.
  void SetImpulseTiming(float timeScale, int32_t startOffset, bool onlyIfChanged);
  // Mode 1: partitions of 1024 and 16384 samples, any other 512 and 8192.
  void SetBlockMode(int32_t mode, int32_t startOffset, bool onlyIfChanged);
  void Reset();
  void Process(const double* inL, const double* inR, double* outL, double* outR, int32_t count);
  void SetSampleRate(int32_t rate) { hostRate_ = rate; }

  uint32_t GetLoadedLength() const { return static_cast<uint32_t>(loaded_[0].size()); }
  int32_t GetImpulseLength() const { return prepared_; }
  const double* GetEnvelope(uint32_t* length) const;
  // The envelope copied for a reader on another thread; false, leaving out
  // as it was, while a rebuild or the long block holds the buffers.
  bool CopyEnvelope(std::vector<double>* out);
  float ImpulseLengthMs() const { return impulseMs_; }
  float ImpulseRate() const { return impulseRate_; }
  float TimeScale() const { return timeScale_; }
  double Gain() const { return gain_; }
  int32_t ShortBlock() const { return a_; }
  int32_t LongBlock() const { return L_; }
  int32_t HeadCount() const { return headCount_; }
  int32_t TailCount() const { return tailCount_; }

 private:
  struct Channel {
    AlignedBuffer longIn, shortIn, current, headSum, shortOut, overlap, longSpec, tailAcc, longOut;
    AlignedBuffer headSpectra, tailSpectra;  // one slot per partition
    AlignedBuffer headRing, tailRing;
  };

  void Rebuild(bool newTiming, int32_t startOffset);
  bool Allocate();
  void ReleaseAll();
  void ProcessBlock(const double* inL, const double* inR, double* outL, double* outR, int32_t n);
  void ResetLocked();
  void ScheduleTail();
  // acc[channel] += the products of the head's or the tail's partitions
  // first to end - 1 with their ring slots, over bins fromBin to toBin - 1.
  void AddProducts(bool tail, int32_t first, int32_t end, int32_t fromBin, int32_t toBin, double* const* acc);
  bool LoadFramesLocked(const double* interleaved, uint32_t frames, uint32_t rate, uint32_t hostRate);
  void RunLongStart();
  void RunLongEnd();
  double* HeadSlot(Channel& c, int32_t i);  // ring slot paired with head partition i >= 1
  double* TailSlot(Channel& c, int32_t i);
  double* HeadPartition(Channel& c, int32_t i) { return c.headSpectra.data() + static_cast<size_t>(i) * headSlot_; }
  double* TailPartition(Channel& c, int32_t i) { return c.tailSpectra.data() + static_cast<size_t>(i) * tailSlot_; }

  int32_t mode_ = 1;
  int32_t a_ = 1024;
  int32_t L_ = 16384;
  int32_t sp_ = 0, lp_ = 0;
  int32_t tailBinsDone_ = 0;  // bins of the tail accumulator summed in this long block
  int32_t blockStart_ = 0;  // where the current short block starts in the long input
  float timeScale_ = 0.0f;
  int32_t prepared_ = 0;
  int32_t headCount_ = 0, tailCount_ = 0;
  size_t headSlot_ = 0, tailSlot_ = 0;  // doubles of one head or tail spectrum
  int32_t headNewest_ = 0, tailNewest_ = 0;
  std::vector<double> loaded_[2];
  float impulseRate_ = 0.0f;
  float impulseMs_ = 0.0f;
  int32_t hostRate_ = 44100;
  std::vector<double> envelope_;
  double gain_ = 0.0;
  bool isPrepared_ = false;
  Channel ch_[2];
  FftPair short_, long_;
  std::mutex bufferLock_;
  std::mutex operationLock_;
  std::unique_ptr<EngineWorker> longStart_, longEnd_;
};

}  // namespace impulsereverb
