// One worker thread of the convolution engine running a fixed job: the
// owner starts it and later waits for it. Without a thread the job runs
// inside Start, which gives the same results on the calling thread.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace impulsereverb {

class EngineWorker {
 public:
  EngineWorker(bool threaded, std::function<void()> job);
  ~EngineWorker();  // signals stop and joins
  EngineWorker(const EngineWorker&) = delete;
  EngineWorker& operator=(const EngineWorker&) = delete;

  void Start();
  // Returns at once when no job is in progress.
  void Wait();

 private:
  void Loop();

  std::function<void()> job_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace impulsereverb
