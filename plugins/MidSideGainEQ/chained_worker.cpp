#include "ChainedWorker.h"

#include <system_error>

namespace midside {

bool ChainedWorker::Launch(std::function<void()> job, std::vector<WorkerEvent*> startOn,
                           std::vector<WorkerEvent*> then) {
  Stop();
  job_ = std::move(job);
  startOn_ = std::move(startOn);
  then_ = std::move(then);
  quit_.store(false);
  try {
    thread_ = std::thread([this] { Loop(); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void ChainedWorker::Stop() {
  if (!thread_.joinable()) return;
  quit_.store(true);
  // Between blocks every event is clear; setting the first start event wakes
  // the worker, which sees the flag before it waits for anything else.
  startOn_.front()->Set();
  thread_.join();
}

void ChainedWorker::Loop() {
  for (;;) {
    for (WorkerEvent* e : startOn_) {
      e->Wait();
      if (quit_.load()) return;
    }
    job_();
    for (WorkerEvent* e : then_) e->Set();
  }
}

}  // namespace midside
