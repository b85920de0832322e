// Runs the two sides of a job at once: side 1 on a thread of its own, side
// 0 on the caller's, which returns when both have finished; inline, the
// caller runs side 0 and then side 1 itself. One hand-over per job: a
// second worker for side 0 would only add a wake-up while the caller waits.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace reverbb {

class SideWorker {
 public:
  SideWorker(std::function<void(int32_t side)> job, bool threaded);
  ~SideWorker();
  SideWorker(const SideWorker&) = delete;
  SideWorker& operator=(const SideWorker&) = delete;

  // Returns when both sides have finished.
  void Run();

 private:
  void Loop();

  std::function<void(int32_t)> job_;
  bool threaded_;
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
