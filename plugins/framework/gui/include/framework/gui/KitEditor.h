// The host's editor calls for an effect whose window is built from the older
// kit: the rectangle from the background bitmap, the window opened inside the
// host's X11 window on the user-interface thread, the idle and the close.
// Such an effect tells its window nothing; the window polls at idle.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/gui/DibResource.h"
#include "framework/gui/PanelCaptions.h"
#include "vst2/AEffEditor.h"
#include "winui/Wnd.h"

class AudioEffect;

namespace framework::older {

class CKitWindow : public CWnd {
 public:
  // Created hidden and top-level over the background; the editor places it.
  virtual BOOL CreateHidden(framework::CQVTBitmap* background) = 0;
  // The editor's idle.
  virtual void Refresh() = 0;
  // The panel's printed words; the window draws them over its background.
  PanelCaptions& Captions() { return captions_; }

 private:
  PanelCaptions captions_;
};

class CKitEditor : public AEffEditor {
 public:
  // Registers itself as the effect's editor.
  CKitEditor(AudioEffect* effect, const DibResourceModule& resources);
  ~CKitEditor() override;

  bool getRect(ERect** rect) override;
  // parent: the host's X11 window id; without a display the window is
  // created all the same, off the screen.
  bool open(void* parent) override;
  void close() override;
  void idle() override;

  const DibResourceModule& Resources() const { return resources_; }
  CKitWindow* Window() const { return window_.get(); }

 protected:
  virtual std::unique_ptr<CKitWindow> MakeWindow() = 0;

 private:
  void OpenOnUiThread(unsigned long parent);
  void CloseOnUiThread();

  DibResourceModule resources_;
  ERect rect_{};
  framework::CQVTBitmap background_;
  std::unique_ptr<CKitWindow> window_;
};

}  // namespace framework::older
