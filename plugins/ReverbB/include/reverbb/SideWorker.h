// Runs the two sides of a job at once: side 1 on a thread of its own, side
// 0 on the caller's, which returns when both have finished. Side 0 may wait
// on what side 1 has done so far. One hand-over per job.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace reverbb {

// One turn of a spin-wait.
inline void SpinPause() {
#if defined(__SSE2__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

class SideWorker {
 public:
  explicit SideWorker(std::function<void(int32_t side)> job);
  ~SideWorker();
  SideWorker(const SideWorker&) = delete;
  SideWorker& operator=(const SideWorker&) = delete;

  // Returns when both sides have finished.
  void Run();

  // Whether the process may use more than one core: with one, the worker
  // could only take turns with the caller, and a job is better run without it.
  static bool CoresToRunAlongside();

 private:
  void Loop();

  std::function<void(int32_t)> job_;
  // Blocks follow each other closely while a host renders: both ends spin a
  // little before they sleep, so most hand-overs need no system call.
  std::atomic<uint64_t> generation_{0};
  std::atomic<bool> busy_{false};
  std::atomic<bool> workerSleeps_{false};
  std::atomic<bool> callerSleeps_{false};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::thread thread_;
};

}  // namespace reverbb
