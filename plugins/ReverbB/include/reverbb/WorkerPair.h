// Two threads that each run one side of a job while the caller waits for
// both; inline, the caller runs side 0 and then side 1 itself.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace reverbb {

class WorkerPair {
 public:
  WorkerPair(std::function<void(int32_t side)> job, bool threaded);
  ~WorkerPair();
  WorkerPair(const WorkerPair&) = delete;
  WorkerPair& operator=(const WorkerPair&) = delete;

  // Returns when both sides have finished.
  void Run();

 private:
  void Loop(int32_t side);

  std::function<void(int32_t)> job_;
  bool threaded_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  uint64_t generation_ = 0;
  int32_t pending_ = 0;
  bool stop_ = false;
  std::thread threads_[2];
};

}  // namespace reverbb
