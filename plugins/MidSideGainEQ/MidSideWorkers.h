// The equaliser's worker threads. Per signal (centre, side): one worker runs
// the Lo band over the block, then the Mid and Hi bands split the block into
// halves on two workers each, as a pipeline: Mid's first half; then Mid's
// second half beside Hi's first half; then Hi's second half. Both signals run
// at the same time. Every band sees the same calls as on one thread, in the
// same order, so the output is the same to the bit.
#pragma once

#include <array>
#include <cstdint>

#include "ChainedWorker.h"
#include "LinearPhaseBand.h"

namespace midside {

// One signal's bands and its two block buffers: the block comes in `a`; Lo
// writes `b`, Mid `a`, Hi `b`, where the result is left.
struct SignalPath {
  LinearPhaseBand* lo = nullptr;
  LinearPhaseBand* mid = nullptr;
  LinearPhaseBand* hi = nullptr;
  float* a = nullptr;
  float* b = nullptr;
};

// The same work on the calling thread, each band over the whole block.
void RunSignalPath(const SignalPath& path, int32_t n);

class MidSideWorkers {
 public:
  MidSideWorkers() = default;
  ~MidSideWorkers() { Stop(); }
  MidSideWorkers(const MidSideWorkers&) = delete;
  MidSideWorkers& operator=(const MidSideWorkers&) = delete;

  // Starts every thread over paths (which must outlive them); false, with
  // none left running, when one could not be had.
  bool Start(const std::array<SignalPath, 2>* paths);
  void Stop();
  bool running() const { return running_; }
  // One block of both signals; returns when both results are in their `b`.
  void Run(int32_t n);

 private:
  struct Group {
    WorkerEvent loStart, midFirst, hiFirst, midSecond, hiSecondAfterHi, hiSecondAfterMid, done;
    ChainedWorker lo, mid0, mid1, hi0, hi1;
  };

  bool StartGroup(Group& group, const SignalPath& path);

  const std::array<SignalPath, 2>* paths_ = nullptr;
  std::array<Group, 2> groups_;
  int32_t n_ = 0;
  bool running_ = false;
};

}  // namespace midside
