#include "chorus/ChorusWithEditor.h"

namespace chorus {

const framework::PanelLayout& EditorLayout() {
  static const framework::PanelLayout layout = {{{kOnOff, "ON/OFF", true, 0},
                                                 {kInput, "Input", false, 1},
                                                 {kOutput, "Output", false, 1},
                                                 {kWetLevel, "Wet", false, 1},
                                                 {kPhaseSync, "PhaseSync", true, 0},
                                                 {kPreDelay, "PreDelay", false, 1},
                                                 {kDepth, "Depth", false, 1},
                                                 {kRate, "Rate", false, 1},
                                                 {kFeedback, "FeedBack", false, 1}},
                                                5};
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
