#include "impulsereverb/EngineWorker.h"

namespace impulsereverb {

EngineWorker::EngineWorker(bool threaded, std::function<void()> job) : job_(std::move(job)) {
  if (threaded) thread_ = std::thread([this] { Loop(); });
}

EngineWorker::~EngineWorker() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stop_ = true;
  }
  cv_.notify_all();
  thread_.join();
}

void EngineWorker::Start() {
  if (!thread_.joinable()) {
    job_();
    return;
  }
  {
    std::lock_guard<std::mutex> hold(mutex_);
    busy_ = true;
  }
  cv_.notify_all();
}

void EngineWorker::Wait() {
  if (!thread_.joinable()) return;
  std::unique_lock<std::mutex> hold(mutex_);
  cv_.wait(hold, [this] { return !busy_; });
}

void EngineWorker::Loop() {
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    cv_.wait(hold, [this] { return stop_ || busy_; });
    if (stop_) return;
    hold.unlock();
    job_();
    hold.lock();
    busy_ = false;
    cv_.notify_all();
  }
}

}  // namespace impulsereverb
