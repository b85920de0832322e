// The plug-in side of the host's editor calls: the rectangle from the
// background bitmap, the window opened inside the host's X11 window, the idle
// refresh, and the effect's notifications passed to the window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/EffectShell.h"
#include "framework/gui/DibResource.h"
#include "framework/gui/EditorWindow.h"
#include "vst2/AEffEditor.h"

namespace framework {

constexpr int32_t kBackgroundBitmapId = 5000;

class EffectEditor : public AEffEditor {
 public:
  // Registers itself as the effect's editor.
  EffectEditor(EffectShell* effect, const DibResourceModule& resources);
  ~EffectEditor() override;

  bool getRect(ERect** rect) override;
  // parent: the host's X11 window id. Without a display the window is
  // created all the same, off the screen.
  bool open(void* parent) override;
  void close() override;
  void idle() override;

  EffectShell* Effect() const { return effect_; }
  const DibResourceModule& Resources() const { return resources_; }
  EditorWindow* Window() const { return window_.get(); }

  // The effect's hooks, safe from any thread: they only store, and the
  // window takes what they stored on its own thread (idle and paint).
  void ParameterChanged(int32_t index, float value) { pending_.Store(index, value); }
  void PowerChanged(float value) { pending_.Store(0, value); }
  void ModifiedChanged() { pending_.MarkModified(); }
  PendingParameters& Pending() { return pending_; }

 protected:
  virtual std::unique_ptr<EditorWindow> MakeWindow() = 0;

 private:
  void OpenOnUiThread(unsigned long parent);
  void CloseOnUiThread();

  EffectShell* effect_;
  DibResourceModule resources_;
  ERect rect_{};
  CQVTBitmap background_;
  std::unique_ptr<EditorWindow> window_;
  PendingParameters pending_;
};

// Runs work on the user-interface thread: the calling thread when it is the
// one, else the thread that runs the layer (its own when the host runs none).
void RunOnUiThread(const std::function<void()>& work);
// Counted by every editor; when the last one goes, a thread of the module's own ends.
void EditorBorn();
void EditorGone();

}  // namespace framework
