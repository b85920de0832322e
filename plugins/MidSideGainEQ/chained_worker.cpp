#include "ChainedWorker.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <system_error>

namespace midside {
namespace {

long Futex(std::atomic<int>* word, int op, int value) {
  return syscall(SYS_futex, reinterpret_cast<int*>(word), op | FUTEX_PRIVATE_FLAG, value, nullptr, nullptr, 0);
}

}  // namespace

void WorkerEvent::Set() {
  state_.store(1);
  if (waiters_.load() != 0) Futex(&state_, FUTEX_WAKE, INT_MAX);
}

void WorkerEvent::Wait() {
  while (state_.exchange(0, std::memory_order_acquire) != 1) {
    waiters_.fetch_add(1);
    // Sleeps only while the event is still clear.
    Futex(&state_, FUTEX_WAIT, 0);
    waiters_.fetch_sub(1);
  }
}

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
