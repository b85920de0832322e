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
  // A host that exits without deleting its effects leaves the thread to the exit.
  ~OwnUiThread() {
    if (thread_.joinable()) thread_.detach();
  }
  void Start() {
    std::unique_lock<std::mutex> hold(lock_);
    if (thread_.joinable()) return;
    stop_.store(false);
    running_ = false;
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
  // Ends the thread and its session; a later editor call starts another.
  void Stop() {
    std::thread ending;
    {
      std::lock_guard<std::mutex> hold(lock_);
      if (!thread_.joinable() || thread_.get_id() == std::this_thread::get_id()) return;
      // A dialog or menu still open would keep the thread from seeing the
      // stop; posted while the thread's queue surely lives.
      juce::MessageManager::callAsync([] { winui::CancelModalLoops(); });
      stop_.store(true);
      ending = std::move(thread_);
    }
    ending.join();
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

std::atomic<int> g_editors{0};

}  // namespace

// The module may stay loaded until the process exits, after the layer's own
// statics are gone: the last editor ends the thread while they still live.
void EditorBorn() { g_editors.fetch_add(1); }
void EditorGone() {
  if (g_editors.fetch_sub(1) == 1) TheOwnThread().Stop();
}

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
