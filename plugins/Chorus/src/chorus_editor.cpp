#include "chorus/ChorusWithEditor.h"

namespace chorus {

const framework::PanelLayout& EditorLayout() {
  using framework::kPanelKnob;
  // The levels are typed in dB, FeedBack and Wet in percent, as their texts show them.
  static const framework::PanelLayout layout = {
      {{kOnOff, "ON/OFF", framework::kPanelSwitch, 0},
       {.param = kInput, .caption = "Input", .kind = kPanelKnob, .decimals = 1, .typing = framework::kTypedDecibels},
       {.param = kOutput, .caption = "Output", .kind = kPanelKnob, .decimals = 1, .typing = framework::kTypedDecibels},
       {.param = kWetLevel, .caption = "Wet", .kind = kPanelKnob, .decimals = 1, .typing = framework::kTypedPercent},
       {kPhaseSync, "PhaseSync", framework::kPanelSwitch, 0},
       {kPreDelay, "PreDelay", kPanelKnob, 1},
       {kDepth, "Depth", kPanelKnob, 1},
       {kRate, "Rate", kPanelKnob, 1},
       {.param = kFeedback, .caption = "FeedBack", .kind = kPanelKnob, .decimals = 1,
        .typing = framework::kTypedPercent}},
      5,
      true,
      // Shift also restores the program's factory state, Ctrl the whole bank
      {.modifierDropsChange = false, .ctrlRestoresBank = true}};
  return layout;
}

namespace {

const framework::PanelArtwork& Artwork() {
  static const framework::PanelArtwork art(EditorLayout().Width(), EditorLayout().Height(), 0x40B0F0);
  return art;
}

}  // namespace

ChorusWithEditor::ChorusWithEditor(audioMasterCallback host)
    : WithPanelEditor(host, Artwork(), EditorLayout(), "Chorus") {}

}  // namespace chorus
