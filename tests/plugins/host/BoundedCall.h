// A host's call that must not hang: run on a thread of its own, the test
// program exits with a failure when it has not returned in time.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

// Runs the host's call on a thread of its own; exits the program with a
// failure when it has not returned within ms milliseconds.
inline void ReturnsWithin(const char* what, const std::function<void()>& call, int ms) {
  std::packaged_task<void()> task(call);
  std::future<void> done = task.get_future();
  std::thread caller(std::move(task));
  if (done.wait_for(std::chrono::milliseconds(ms)) != std::future_status::ready) {
    std::fprintf(stderr, "%s did not return within %d ms\n", what, ms);
    std::_Exit(1);
  }
  caller.join();
}
