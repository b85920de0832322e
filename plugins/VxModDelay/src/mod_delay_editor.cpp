#include "moddelay/ModDelayWithEditor.h"

namespace moddelay {

namespace {
// The note menu serves the BPM and HOST modes; the time knob turns the
// tempo in BPM and stands still in HOST, where the host's tempo rules.
constexpr unsigned kTempoModes = 1u << kModeBpm | 1u << kModeHost;
constexpr unsigned kOwnTimeModes = 1u << kModeMs | 1u << kModeBpm;
}  // namespace

const framework::PanelLayout& EditorLayout() {
  using framework::kPanelKnob;
  using framework::kPanelSwitch;
  static const framework::PanelLayout layout = {
      {
          {kOnOff, "ON/OFF", kPanelSwitch, 0},
          {kInputLevel, "Input", kPanelKnob, 0},
          {kOutputLevel, "Output", kPanelKnob, 0},
          {kBalance, "Balance", kPanelKnob, 0},
          {kTimeMode, "Mode", framework::kPanelSegments, 0, ValueList(1)},
          {kDelayTime, "Time", kPanelKnob, 0, nullptr, kTimeMode, kOwnTimeModes, kBpm, 1u << kModeBpm, "BPM"},
          {kNote, "Note", framework::kPanelMenu, 0, ValueList(2), kTimeMode, kTempoModes},
          {kFeedback, "FeedBack", kPanelKnob, 0},
          {kDepth, "Depth", kPanelKnob, 0},
          {kRate, "Rate", kPanelKnob, 0},
          {kHpfOn, "HPF", kPanelSwitch, 0},
          {kHpfFreq, "HPF Hz", kPanelKnob, 0},
          {kLpfOn, "LPF", kPanelSwitch, 0},
          {kLpfFreq, "LPF Hz", kPanelKnob, 0},
      },
      5, true,
      // Shift restores the program, Ctrl does nothing; neither turns the power.
      {.modifierDropsChange = true, .ctrlRestoresBank = false}};
  return layout;
}

namespace {

const framework::PanelArtwork& Artwork() {
  static const framework::PanelArtwork art(EditorLayout().Width(), EditorLayout().Height(), 0x60E080);
  return art;
}

}  // namespace

ModDelayWithEditor::ModDelayWithEditor(audioMasterCallback host)
    : WithPanelEditor(host, Artwork(), EditorLayout(), "ModDelay") {}

}  // namespace moddelay
