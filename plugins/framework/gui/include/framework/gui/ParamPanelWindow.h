// An editor window laid out from a list of parameters: a knob with its name
// and value text for each continuous parameter, a switch for each on/off
// one, segments or a menu for a choice, in rows; the program menu, Save and
// the modified mark on top, and peak meters at the right where asked. The effect's changes reach it through the editor's pending values,
// so parameter changes from any thread are drawn on the window's thread.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/gui/EditorWindow.h"
#include "framework/gui/EffectEditor.h"
#include "framework/gui/PanelArtwork.h"
#include "winui/Dc.h"
#include "winui/WinGdiConst.h"

namespace framework {

enum PanelKind : int {
  kPanelKnob,
  kPanelSwitch,
  kPanelSegments,  // one row per choice, the current one lit; a click picks a row
  kPanelMenu,      // the current choice; a click opens the list as a popup menu
  kPanelCycle,     // the current choice; a click steps to the next one, the last to the first
};

struct PanelItem {
  int param;
  const char* caption;
  PanelKind kind;
  int decimals;  // of the value typed into its text
  // The choices of a segment or menu item, ending in null; choice i is the
  // normalised value i / (count - 1).
  const char* const* choices = nullptr;
  // A menu that opens only while the choice item of that parameter shows one
  // of the choices in the mask (bit i for choice i); -1: always.
  // A switch item enables with its choice 1 while its value is exactly 1.
  // A knob with enabledBy is disabled (dimmed, not turning, its text not
  // typed into) while that item shows a choice outside the mask.
  int enabledBy = -1;
  unsigned enabledChoices = 0;
  // A knob that serves altParam, under altCaption, while the enabledBy item
  // shows one of the choices in altChoices.
  int altParam = -1;
  unsigned altChoices = 0;
  const char* altCaption = nullptr;
  TypedUnit typing = kTypedReal;
};

// Input left, input right, output left, output right.
using PanelPeakReader = std::function<void(float peaks[4])>;

int PanelChoiceCount(const PanelItem& item);

struct PanelLayout {
  std::vector<PanelItem> items;
  int columns;
  bool meters = false;  // the input and output peak meters at the right
  PowerClickRule powerClick{};
  static constexpr int kCellWidth = 72;
  static constexpr int kCellHeight = 88;
  static constexpr int kTop = 44;
  static constexpr int kMeterColumn = 60;
  static constexpr int kSegmentHeight = 15;
  int Width() const { return columns * kCellWidth + 16 + (meters ? kMeterColumn : 0); }
  int Height() const {
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    const int cells = kTop + rows * kCellHeight + 8;
    return meters ? std::max(cells, kTop + kPanelMeterHeight + 28) : cells;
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
    switch (items[i].kind) {
      case kPanelSwitch: return RECT{cx - 15, c.top + 26, cx + 15, c.top + 46};
      case kPanelSegments:
        return RECT{c.left + 6, c.top + 16, c.right - 6, c.top + 16 + PanelChoiceCount(items[i]) * kSegmentHeight};
      case kPanelMenu:
      case kPanelCycle: return RECT{c.left + 6, c.top + 26, c.right - 6, c.top + 46};
      case kPanelKnob: break;
    }
    return RECT{cx - kPanelKnobSize / 2, c.top + 16, cx + kPanelKnobSize / 2, c.top + 16 + kPanelKnobSize};
  }
  RECT Segment(size_t i, int choice) const {
    const RECT r = Control(i);
    return RECT{r.left, r.top + choice * kSegmentHeight, r.right, r.top + (choice + 1) * kSegmentHeight - 1};
  }
  RECT ValueText(size_t i) const {
    const RECT c = Cell(i);
    return RECT{c.left + 2, c.top + 60, c.right - 2, c.top + 76};
  }
  // Meter m's left edge, and where its caption goes.
  int MeterX(int m) const { return 8 + columns * kCellWidth + 6 + (m % 2) * 10 + (m / 2) * 26; }
  RECT MeterCaption(int output) const {
    const int x = MeterX(output * 2) - 4;
    return RECT{x, kTop + kPanelMeterHeight + 4, x + 25, kTop + kPanelMeterHeight + 18};
  }
};

constexpr RECT kPanelProgramButton = {10, 10, 40, 30};
constexpr RECT kPanelModifiedRect = {50, 8, 62, 32};
constexpr RECT kPanelSaveRect = {70, 8, 113, 24};
// The choice menus' commands: the first choice's, then one up per choice.
constexpr UINT kPanelFirstChoiceCommand = 1200;
constexpr float kPanelMeterFloorDb = -38.0f;

class ParamPanelWindow : public EditorWindow {
 public:
  ParamPanelWindow(EffectEditor* editor, const PanelLayout& layout, const char* title, const PanelPeakReader* peaks)
      : EditorWindow(editor),
        layout_(layout),
        title_(title),
        peaks_(peaks),
        knobs_(std::make_unique<CQVTNewBitmapTumamiDC[]>(layout.items.size())),
        switches_(std::make_unique<CNewBitmapSwitch[]>(layout.items.size())),
        shownChoice_(layout.items.size(), -1),
        shownEnabled_(layout.items.size(), true),
        boundParam_(layout.items.size(), -1) {
    SetPowerClickRule(layout.powerClick);
  }

  const PanelLayout& Layout() const { return layout_; }
  // The choice a segment or menu item shows, from its parameter's value.
  int ChoiceOf(size_t item) const;
  bool ItemEnabled(size_t item) const;
  // The parameter a knob item serves now.
  int BoundParam(size_t item) const;
  float MeterDb(int m) const { return meterDb_[m]; }
  TypedRange TypedOf(int param) const override;
  double RealFromTyped(int param, double typed) const override;

 protected:
  void SetupControls() override;
  void PaintExtras(CDC* dc) override;
  // Also follows the choice items, which are no kit controls.
  void RefreshMeters() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Whether the click was on a choice item; it then took it.
  bool ClickChoice(POINT point);
  void OpenChoiceMenu(size_t item);
  void Choose(size_t item, int choice);
  void PaintChoices(CDC* dc);
  // Knobs follow their binding and enabled state from the items they depend on.
  void SyncKnobs();
  const PanelItem* ItemOfParam(int param) const;

  PanelLayout layout_;
  std::string title_;
  const PanelPeakReader* peaks_;
  std::unique_ptr<CQVTNewBitmapTumamiDC[]> knobs_;
  std::unique_ptr<CNewBitmapSwitch[]> switches_;
  std::vector<int> shownChoice_;
  std::vector<bool> shownEnabled_;
  std::vector<int> boundParam_;
  CNewBitmapSwitch programButton_;
  CQVTBitmap strip_, off_, on_, modified_, save_, meter_;
  float meterDb_[4] = {kPanelMeterFloorDb, kPanelMeterFloorDb, kPanelMeterFloorDb, kPanelMeterFloorDb};
  uint16_t lastCounter_ = 0xFFFF;
};

// The editor of a panel-laid plug-in: its artwork sized to the layout.
class PanelEditor : public EffectEditor {
 public:
  PanelEditor(EffectShell* effect, const PanelArtwork& art, const PanelLayout& layout, const char* title,
              PanelPeakReader peaks = {})
      : EffectEditor(effect, art.Module()), layout_(layout), title_(title), peaks_(std::move(peaks)) {}
  ParamPanelWindow* PanelWindow() const { return static_cast<ParamPanelWindow*>(Window()); }

 protected:
  std::unique_ptr<EditorWindow> MakeWindow() override {
    return std::make_unique<ParamPanelWindow>(this, layout_, title_.c_str(), peaks_ ? &peaks_ : nullptr);
  }

 private:
  PanelLayout layout_;
  std::string title_;
  PanelPeakReader peaks_;
};

// An effect with a panel editor: the effect's notifications only store, the
// window draws them on its own thread. An effect with peaks feeds the meters.
template <class Effect>
class WithPanelEditor : public Effect {
 public:
  WithPanelEditor(audioMasterCallback host, const PanelArtwork& art, const PanelLayout& layout, const char* title)
      : Effect(host), editor_(new PanelEditor(this, art, layout, title, PeakReader())) {}
  PanelEditor* Editor() const { return editor_; }

 protected:
  void NotifyEditorParameter(int32_t index, float value) override { editor_->ParameterChanged(index, value); }
  void RefreshEditorPower() override { editor_->PowerChanged(this->getParameter(0)); }
  void InvalidateModifiedIndicator() override { editor_->ModifiedChanged(); }

 private:
  PanelPeakReader PeakReader() {
    if constexpr (requires(Effect& e) { e.InputPeak(0); e.OutputPeak(0); }) {
      return [this](float peaks[4]) {
        std::lock_guard<std::recursive_mutex> hold(this->EffectLock());
        for (int c = 0; c < 2; ++c) {
          peaks[c] = this->InputPeak(c);
          peaks[2 + c] = this->OutputPeak(c);
        }
      };
    } else {
      return {};
    }
  }

  PanelEditor* editor_;  // owned by the effect as its editor
};

}  // namespace framework
