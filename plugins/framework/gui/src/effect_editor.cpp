#include "framework/gui/EffectEditor.h"

#include <cstring>
#include <memory>

#include "winui/NativeParent.h"
#include "winui/Session.h"

namespace framework {

namespace {

// The size from the packed bitmap's header: known before any window exists.
void SizeFromHeader(const DibResourceModule& module, ERect* rect) {
  const DibResourceEntry* entry = module.Find(kBackgroundBitmapId);
  if (entry == nullptr || entry->size < sizeof(BITMAPINFOHEADER)) return;
  BITMAPINFOHEADER header;
  std::memcpy(&header, entry->data, sizeof header);
  rect->top = 0;
  rect->left = 0;
  rect->bottom = static_cast<int16_t>(header.biHeight < 0 ? -header.biHeight : header.biHeight);
  rect->right = static_cast<int16_t>(header.biWidth);
}

}  // namespace

EffectEditor::EffectEditor(EffectShell* effect, const DibResourceModule& resources)
    : AEffEditor(effect), effect_(effect), resources_(resources), pending_(effect->Identity().numParams) {
  SizeFromHeader(resources_, &rect_);
  EditorBorn();
  effect_->setEditor(this);
}

EffectEditor::~EffectEditor() {
  if (window_ != nullptr || background_.GetSafeHandle() != nullptr)
    RunOnUiThread([this] {
      CloseOnUiThread();
      background_.DeleteObject();
    });
  EditorGone();
}

bool EffectEditor::getRect(ERect** rect) {
  if (rect != nullptr) *rect = &rect_;
  return true;
}

bool EffectEditor::open(void* parent) {
  if (window_ != nullptr) return true;
  AEffEditor::open(parent);
  RunOnUiThread([this, parent] { OpenOnUiThread(reinterpret_cast<unsigned long>(parent)); });
  return window_ != nullptr;
}

void EffectEditor::OpenOnUiThread(unsigned long parent) {
  if (background_.GetSafeHandle() == nullptr) background_.LoadDIBResource(resources_, kBackgroundBitmapId);
  std::unique_ptr<EditorWindow> window = MakeWindow();
  if (!window->CreateHidden(&background_)) return;
  if (parent != 0) winui::EmbedInNativeWindow(window->GetSafeHwnd(), parent);
  window_ = std::move(window);
}

void EffectEditor::close() {
  RunOnUiThread([this] { CloseOnUiThread(); });
  AEffEditor::close();
}

void EffectEditor::CloseOnUiThread() {
  if (window_ == nullptr) return;
  // The host may destroy the parent as soon as this returns; a dialog or menu
  // run from the window's handler ends with it, and the object stays until
  // that handler has returned.
  window_->DestroyWindow();
  std::shared_ptr<EditorWindow> retired(std::move(window_));
  winui::RunOutsideModalLoops([retired]() mutable { retired.reset(); });
}

void EffectEditor::idle() {
  RunOnUiThread([this] {
    if (window_ != nullptr) window_->Refresh();
  });
}

}  // namespace framework
