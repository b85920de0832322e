#include "reverbb/WorkerPair.h"

namespace reverbb {

WorkerPair::WorkerPair(std::function<void(int32_t)> job, bool threaded) : job_(std::move(job)), threaded_(threaded) {
  if (threaded_)
    for (int32_t side = 0; side < 2; ++side) threads_[side] = std::thread([this, side] { Loop(side); });
}

WorkerPair::~WorkerPair() {
  if (!threaded_) return;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkerPair::Run() {
  if (!threaded_) {
    job_(0);
    job_(1);
    return;
  }
  std::unique_lock<std::mutex> hold(mutex_);
  pending_ = 2;
  ++generation_;
  wake_.notify_all();
  done_.wait(hold, [this] { return pending_ == 0; });
}

void WorkerPair::Loop(int32_t side) {
  uint64_t seen = 0;
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    wake_.wait(hold, [&] { return stop_ || generation_ != seen; });
    if (stop_) return;
    seen = generation_;
    hold.unlock();
    job_(side);
    hold.lock();
    if (--pending_ == 0) done_.notify_one();
  }
}

}  // namespace reverbb
