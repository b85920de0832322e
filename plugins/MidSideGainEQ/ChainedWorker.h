// A thread that runs one job per block: it waits for one or two start
// events, runs the job and sets the events that come after it, so workers
// can be wired into a pipeline. Events are semaphores, set once and taken
// once per block: starting and waiting take no lock and allocate nothing.
#pragma once

#include <atomic>
#include <functional>
#include <semaphore>
#include <thread>
#include <vector>

namespace midside {

class WorkerEvent {
 public:
  void Set() { semaphore_.release(); }
  void Wait() { semaphore_.acquire(); }

 private:
  std::counting_semaphore<> semaphore_{0};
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
