#include "chorus/ChorusWithEditor.h"

namespace chorus {

const framework::PanelLayout& EditorLayout() {
  static const framework::PanelLayout layout = {{{kOnOff, "ON/OFF", framework::kPanelSwitch, 0},
                                                 {kInput, "Input", framework::kPanelKnob, 1},
                                                 {kOutput, "Output", framework::kPanelKnob, 1},
                                                 {kWetLevel, "Wet", framework::kPanelKnob, 1},
                                                 {kPhaseSync, "PhaseSync", framework::kPanelSwitch, 0},
                                                 {kPreDelay, "PreDelay", framework::kPanelKnob, 1},
                                                 {kDepth, "Depth", framework::kPanelKnob, 1},
                                                 {kRate, "Rate", framework::kPanelKnob, 1},
                                                 {kFeedback, "FeedBack", framework::kPanelKnob, 1}},
                                                5,
                                                true};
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
