// Waiting on an editor that runs on the kit's own UI thread, as it does in a
// host without the UI layer: the test is the host's thread, and a call that
// hangs ends the test program instead of blocking the run.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

#include "framework/gui/EffectEditor.h"
#include "winui/Session.h"

// Whether, within ms milliseconds, a dialog or menu runs on the UI thread
// (running) or none does (!running).
inline bool ModalLoopRunningBecomes(bool running, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    int depth = 0;
    framework::RunOnUiThread([&] { depth = winui::ModalLoopDepth(); });
    if ((depth > 0) == running) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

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
