#include "reverbb/SideWorker.h"

#include <sched.h>

#include <chrono>

namespace reverbb {

namespace {

// Spins until done() holds or the time is up; true when it held.
template <class Done>
bool SpinFor(std::chrono::microseconds limit, Done done) {
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    for (int i = 0; i < 64; ++i) {
      if (done()) return true;
      SpinPause();
    }
    if (std::chrono::steady_clock::now() >= until) return done();
  }
}

// Both ends spin only about the time a hand-over takes when the other side
// runs on a core of its own, far under any block (64 frames at 192 kHz last
// 333 us); past that the other side is not running and spinning would only
// take its core, so each end sleeps on the futex.
constexpr std::chrono::microseconds kWorkerSpin{10};
constexpr std::chrono::microseconds kCallerSpin{10};

}  // namespace

bool SideWorker::CoresToRunAlongside() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return true;
  return CPU_COUNT(&set) > 1;
}

SideWorker::SideWorker(std::function<void(int32_t)> job) : job_(std::move(job)) {
  thread_ = std::thread([this] { Loop(); });
}

SideWorker::~SideWorker() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stop_.store(true);
    generation_.fetch_add(1);
  }
  wake_.notify_all();
  thread_.join();
}

void SideWorker::Run() {
  busy_.store(true, std::memory_order_relaxed);
  // sequentially consistent against the worker's flag: either the flag is
  // seen here, or the worker sees the new generation before it sleeps
  generation_.fetch_add(1);
  if (workerSleeps_.load()) {
    { std::lock_guard<std::mutex> hold(mutex_); }
    wake_.notify_one();
  }
  job_(0);
  if (SpinFor(kCallerSpin, [this] { return !busy_.load(std::memory_order_acquire); })) return;
  std::unique_lock<std::mutex> hold(mutex_);
  callerSleeps_.store(true);
  done_.wait(hold, [this] { return !busy_.load(); });
  callerSleeps_.store(false);
}

void SideWorker::Loop() {
  uint64_t seen = 0;
  for (;;) {
    if (!SpinFor(kWorkerSpin, [&] { return generation_.load(std::memory_order_acquire) != seen; })) {
      std::unique_lock<std::mutex> hold(mutex_);
      workerSleeps_.store(true);
      wake_.wait(hold, [&] { return generation_.load() != seen; });
      workerSleeps_.store(false);
    }
    if (stop_.load()) return;
    seen = generation_.load(std::memory_order_acquire);
    job_(1);
    busy_.store(false);
    if (callerSleeps_.load()) {
      { std::lock_guard<std::mutex> hold(mutex_); }
      done_.notify_one();
    }
  }
}

}  // namespace reverbb
