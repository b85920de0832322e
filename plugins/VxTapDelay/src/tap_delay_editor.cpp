#include "tapdelay/TapDelayWithEditor.h"

#include <string>
#include <vector>

namespace tapdelay {

const framework::PanelLayout& EditorLayout() {
  static const framework::PanelLayout layout = [] {
    using framework::kPanelKnob;
    using framework::kPanelSwitch;
    using framework::kTypedDecibels;
    framework::PanelLayout l{{{kOnOff, "ON/OFF", kPanelSwitch, 0},
                              {.param = kInput, .caption = "Input", .kind = kPanelKnob, .decimals = 1,
                               .typing = kTypedDecibels},
                              {.param = kOutput, .caption = "Output", .kind = kPanelKnob, .decimals = 1,
                               .typing = kTypedDecibels},
                              {kBalance, "Balance", kPanelKnob, 1},
                              {kFeedbackOn, "FB", kPanelSwitch, 0},
                              {kFeedback, "FeedBack", kPanelKnob, 1},
                              {kTempoSync, "Sync", kPanelSwitch, 0},
                              // the note menu opens only while Sync is on
                              {kSyncNote, "Note", framework::kPanelMenu, 0, kSyncNoteNames, kTempoSync, 1u << 1}},
                             9,
                             true,
                             // Shift also restores the program's factory state
                             {.modifierDropsChange = false, .ctrlRestoresBank = false}};
    // One row per tap, the captions numbered from 0 as the parameters are.
    static std::vector<std::string> captions;
    static const char* const kGroups[] = {"Time", "Gain", "Pan", "Tap", "Freq", "Type", "dB", "Q", "Filter"};
    for (int32_t j = 0; j < kTaps; ++j)
      for (const char* g : kGroups) captions.push_back(std::string(g) + " " + std::to_string(j));
    size_t c = 0;
    for (int32_t j = 0; j < kTaps; ++j) {
      const int32_t params[] = {kDelayTime + j,    kDelayGain + j, kDelayPan + j, kDelayOn + j, kFilterCutoff + j,
                                kFilterType + j,   kFilterGain + j, kFilterQ + j, kFilterOn + j};
      for (int32_t p : params) {
        const bool isSwitch = p == kDelayOn + j || p == kFilterOn + j;
        // a click steps the filter type on: L-SH, PK, H-SH, L-SH
        if (p == kFilterType + j)
          l.items.push_back({p, captions[c++].c_str(), framework::kPanelCycle, 0, kFilterTypeNames});
        else if (p == kDelayGain + j)
          l.items.push_back({.param = p, .caption = captions[c++].c_str(), .kind = kPanelKnob, .decimals = 1,
                             .typing = kTypedDecibels});
        else
          l.items.push_back({p, captions[c++].c_str(), isSwitch ? kPanelSwitch : kPanelKnob, isSwitch ? 0 : 1});
      }
    }
    return l;
  }();
  return layout;
}

namespace {

const framework::PanelArtwork& Artwork() {
  static const framework::PanelArtwork art(EditorLayout().Width(), EditorLayout().Height(), 0xE060C0);
  return art;
}

}  // namespace

TapDelayWithEditor::TapDelayWithEditor(audioMasterCallback host)
    : WithPanelEditor(host, Artwork(), EditorLayout(), "TapDelay") {}

}  // namespace tapdelay
