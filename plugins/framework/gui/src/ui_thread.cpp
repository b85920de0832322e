#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "framework/gui/EffectEditor.h"
#include "winui/Session.h"

namespace framework {

namespace {

// The layer's thread of a module loaded by a host that runs none: started at
// the first editor call, ended when the module is unloaded.
class OwnUiThread {
 public:
  void Start() {
    std::unique_lock<std::mutex> hold(lock_);
    if (thread_.joinable()) return;
    thread_ = std::thread([this] {
      winui::UiSession session;
      {
        std::lock_guard<std::mutex> ready(lock_);
        running_ = true;
      }
      started_.notify_all();
      while (!stop_.load()) winui::PumpUntil([this] { return stop_.load(); }, 20);
    });
    started_.wait(hold, [this] { return running_; });
  }
  ~OwnUiThread() {
    if (!thread_.joinable()) return;
    stop_.store(true);
    thread_.join();
  }

 private:
  std::mutex lock_;
  std::condition_variable started_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  bool running_ = false;
};

OwnUiThread& TheOwnThread() {
  static OwnUiThread thread;
  return thread;
}

}  // namespace

void RunOnUiThread(const std::function<void()>& work) {
  if (juce::MessageManager::getInstanceWithoutCreating() == nullptr) TheOwnThread().Start();
  auto* manager = juce::MessageManager::getInstanceWithoutCreating();
  if (manager == nullptr || manager->isThisTheMessageThread()) {
    work();
    return;
  }
  std::function<void()> copy = work;
  manager->callFunctionOnMessageThread(
      [](void* data) -> void* {
        (*static_cast<std::function<void()>*>(data))();
        return nullptr;
      },
      &copy);
}

}  // namespace framework
