// An editor window laid out from a list of parameters: a knob with its name
// and value text for each continuous or many-valued parameter, a switch for
// each on/off one, in rows; the program menu, Save and the modified mark on
// top. The effect's changes reach it through the editor's pending values,
// so parameter changes from any thread are drawn on the window's thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/gui/EditorWindow.h"
#include "framework/gui/EffectEditor.h"
#include "framework/gui/PanelArtwork.h"
#include "winui/Dc.h"
#include "winui/WinGdiConst.h"

namespace framework {

struct PanelItem {
  int param;
  const char* caption;
  bool isSwitch;
  int decimals;  // of the value typed into its text
};

struct PanelLayout {
  std::vector<PanelItem> items;
  int columns;
  static constexpr int kCellWidth = 72;
  static constexpr int kCellHeight = 88;
  static constexpr int kTop = 44;
  int Width() const { return columns * kCellWidth + 16; }
  int Height() const {
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    return kTop + rows * kCellHeight + 8;
  }
  RECT Cell(size_t i) const {
    const int col = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    const int x = 8 + col * kCellWidth;
    const int y = kTop + row * kCellHeight;
    return RECT{x, y, x + kCellWidth, y + kCellHeight};
  }
  RECT Control(size_t i) const {
    const RECT c = Cell(i);
    const int cx = (c.left + c.right) / 2;
    if (items[i].isSwitch) return RECT{cx - 15, c.top + 26, cx + 15, c.top + 46};
    return RECT{cx - kPanelKnobSize / 2, c.top + 16, cx + kPanelKnobSize / 2, c.top + 16 + kPanelKnobSize};
  }
  RECT ValueText(size_t i) const {
    const RECT c = Cell(i);
    return RECT{c.left + 2, c.top + 60, c.right - 2, c.top + 76};
  }
};

constexpr RECT kPanelProgramButton = {10, 10, 40, 30};
constexpr RECT kPanelModifiedRect = {50, 8, 62, 32};
constexpr RECT kPanelSaveRect = {70, 8, 113, 24};

class ParamPanelWindow : public EditorWindow {
 public:
  ParamPanelWindow(EffectEditor* editor, const PanelLayout& layout, const char* title)
      : EditorWindow(editor),
        layout_(layout),
        title_(title),
        knobs_(std::make_unique<CQVTNewBitmapTumamiDC[]>(layout.items.size())),
        switches_(std::make_unique<CNewBitmapSwitch[]>(layout.items.size())) {}

  const PanelLayout& Layout() const { return layout_; }

 protected:
  void SetupControls() override {
    const DibResourceModule& art = Resources();
    strip_.LoadDIBResource(art, kPanelKnobStrip);
    off_.LoadDIBResource(art, kPanelSwitchOff);
    on_.LoadDIBResource(art, kPanelSwitchOn);
    modified_.LoadDIBResource(art, kPanelModified);
    save_.LoadDIBResource(art, kPanelSave);
    for (size_t i = 0; i < layout_.items.size(); ++i) {
      const PanelItem& item = layout_.items[i];
      if (item.isSwitch) {
        CNewBitmapSwitch& sw = switches_[i];
        sw.id = item.param;
        sw.offBitmap = &off_;
        sw.onBitmap = &on_;
        sw.enabled = 1;
        sw.hitRect = layout_.Control(i);
        sw.callback = &ControlChanged;
        sw.user = this;
        AddSwitch(&sw, item.param);
      } else {
        CQVTNewBitmapTumamiDC& knob = knobs_[i];
        knob.Create(layout_.Control(i), layout_.ValueText(i), this, &strip_, 0.0f, 1.0f, item.param, 30.0f, 330.0f,
                    &ControlChanged, this);
        AddKnob(&knob, item.param);
      }
      AddValueText(layout_.ValueText(i), item.param, item.decimals);
    }
    SetModifiedIndicator(kPanelModifiedRect, &modified_);
    SetSaveButton(kPanelSaveRect, &save_);
    programButton_.offBitmap = &off_;
    programButton_.onBitmap = &on_;
    programButton_.enabled = 1;
    programButton_.hitRect = kPanelProgramButton;
    SetProgramMenuButton(&programButton_, POINT{kPanelProgramButton.right, kPanelProgramButton.top + 3});
  }

  // Captions and the title over the background.
  void PaintExtras(CDC* dc) override {
    CFont* old = dc->SelectObject(&TextFont());
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(101, 224, 254));
    RECT title{124, 8, layout_.Width() - 8, 32};
    dc->DrawText(title_, &title, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    for (size_t i = 0; i < layout_.items.size(); ++i) {
      const RECT c = layout_.Cell(i);
      RECT caption{c.left, c.top, c.right, c.top + 14};
      dc->DrawText(layout_.items[i].caption, &caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    dc->SelectObject(old);
  }

 private:
  PanelLayout layout_;
  std::string title_;
  std::unique_ptr<CQVTNewBitmapTumamiDC[]> knobs_;
  std::unique_ptr<CNewBitmapSwitch[]> switches_;
  CNewBitmapSwitch programButton_;
  CQVTBitmap strip_, off_, on_, modified_, save_;
};

// The editor of a panel-laid plug-in: its artwork sized to the layout.
class PanelEditor : public EffectEditor {
 public:
  PanelEditor(EffectShell* effect, const PanelArtwork& art, const PanelLayout& layout, const char* title)
      : EffectEditor(effect, art.Module()), layout_(layout), title_(title) {}
  ParamPanelWindow* PanelWindow() const { return static_cast<ParamPanelWindow*>(Window()); }

 protected:
  std::unique_ptr<EditorWindow> MakeWindow() override {
    return std::make_unique<ParamPanelWindow>(this, layout_, title_.c_str());
  }

 private:
  PanelLayout layout_;
  std::string title_;
};

// An effect with a panel editor: the effect's notifications only store, the
// window draws them on its own thread.
template <class Effect>
class WithPanelEditor : public Effect {
 public:
  WithPanelEditor(audioMasterCallback host, const PanelArtwork& art, const PanelLayout& layout, const char* title)
      : Effect(host), editor_(new PanelEditor(this, art, layout, title)) {}
  PanelEditor* Editor() const { return editor_; }

 protected:
  void NotifyEditorParameter(int32_t index, float value) override { editor_->ParameterChanged(index, value); }
  void RefreshEditorPower() override { editor_->PowerChanged(this->getParameter(0)); }
  void InvalidateModifiedIndicator() override { editor_->ModifiedChanged(); }

 private:
  PanelEditor* editor_;  // owned by the effect as its editor
};

}  // namespace framework
