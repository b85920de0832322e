// Waiting on an editor that runs on the kit's own UI thread, as it does in a
// host without the UI layer: the test is the host's thread.
#pragma once

#include <chrono>
#include <thread>

#include "BoundedCall.h"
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
