#include "framework/gui/KitEditor.h"

#include <cstring>
#include <memory>

#include "framework/gui/EffectEditor.h"
#include "vst2/AudioEffect.h"
#include "winui/NativeParent.h"
#include "winui/Session.h"

namespace framework::older {

CKitEditor::CKitEditor(AudioEffect* effect, const DibResourceModule& resources)
    : AEffEditor(effect), resources_(resources) {
  // The size from the packed bitmap's header: known before any window exists.
  const DibResourceEntry* entry = resources_.Find(kBackgroundBitmapId);
  if (entry != nullptr && entry->size >= sizeof(BITMAPINFOHEADER)) {
    BITMAPINFOHEADER header;
    std::memcpy(&header, entry->data, sizeof header);
    rect_.bottom = static_cast<int16_t>(header.biHeight < 0 ? -header.biHeight : header.biHeight);
    rect_.right = static_cast<int16_t>(header.biWidth);
  }
  EditorBorn();
  effect->setEditor(this);
}

CKitEditor::~CKitEditor() {
  if (window_ != nullptr || background_.GetSafeHandle() != nullptr)
    RunOnUiThread([this] {
      CloseOnUiThread();
      background_.DeleteObject();
    });
  EditorGone();
}

bool CKitEditor::getRect(ERect** rect) {
  if (rect != nullptr) *rect = &rect_;
  return true;
}

bool CKitEditor::open(void* parent) {
  if (window_ != nullptr) return true;
  AEffEditor::open(parent);
  RunOnUiThread([this, parent] { OpenOnUiThread(reinterpret_cast<unsigned long>(parent)); });
  // A window that could not be made leaves an editor without controls.
  return true;
}

void CKitEditor::OpenOnUiThread(unsigned long parent) {
  if (background_.GetSafeHandle() == nullptr) background_.LoadDIBResource(resources_, kBackgroundBitmapId);
  std::unique_ptr<CKitWindow> window = MakeWindow();
  if (!window->CreateHidden(&background_)) return;
  if (parent != 0) winui::EmbedInNativeWindow(window->GetSafeHwnd(), parent);
  window_ = std::move(window);
}

void CKitEditor::close() {
  RunOnUiThread([this] { CloseOnUiThread(); });
  AEffEditor::close();
}

void CKitEditor::CloseOnUiThread() {
  if (window_ == nullptr) return;
  // The host may destroy the parent as soon as this returns; a dialog or menu
  // run from the window's handler ends with it, and the object stays until
  // that handler has returned.
  window_->DestroyWindow();
  std::shared_ptr<CKitWindow> retired(std::move(window_));
  winui::RunOutsideModalLoops([retired]() mutable { retired.reset(); });
}

void CKitEditor::idle() {
  RunOnUiThread([this] {
    if (window_ != nullptr) window_->Refresh();
  });
}

}  // namespace framework::older
