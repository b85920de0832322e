// A thread that runs one job per block: it waits for one or two start
// events, runs the job and sets the events that come after it, so workers
// can be wired into a pipeline. Each event is set once and taken once per
// block: starting and waiting take no lock and allocate nothing.
#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace midside {

// An auto-reset event on a futex: a waiter sleeps at once instead of
// spinning and yielding first, which on a busy machine only takes processor
// time from the worker it waits for.
class WorkerEvent {
 public:
  void Set();
  void Wait();

 private:
  std::atomic<int> state_{0};  // 1: set
  std::atomic<int> waiters_{0};
};

class ChainedWorker {
 public:
  ChainedWorker() = default;
  ~ChainedWorker() { Stop(); }
  ChainedWorker(const ChainedWorker&) = delete;
  ChainedWorker& operator=(const ChainedWorker&) = delete;

  // Starts the thread; false when none could be had, and then nothing waits
  // on this worker's events.
  bool Launch(std::function<void()> job, std::vector<WorkerEvent*> startOn, std::vector<WorkerEvent*> then);
  bool running() const { return thread_.joinable(); }
  // Ends the thread between blocks; safe to call twice.
  void Stop();

 private:
  void Loop();

  std::function<void()> job_;
  std::vector<WorkerEvent*> startOn_, then_;
  std::atomic<bool> quit_{false};
  std::thread thread_;
};

}  // namespace midside
