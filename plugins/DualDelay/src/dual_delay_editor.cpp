#include "dualdelay/DualDelayWithEditor.h"

namespace dualdelay {

namespace {
// The note menus serve the BPM and HOST modes.
constexpr unsigned kTempoModes = 1u << kModeBpm | 1u << kModeHost;
// A line's time knob turns its tempo in BPM and stands still in HOST.
constexpr unsigned kOwnTimeModes = 1u << kModeMs | 1u << kModeBpm;
}  // namespace

const framework::PanelLayout& EditorLayout() {
  // One row per line, then the shared settings; each cell shows the
  // parameter's own text and takes typed values on its integer grid.
  using framework::kPanelKnob;
  using framework::kPanelMenu;
  using framework::kPanelSegments;
  using framework::kPanelSwitch;
  static const framework::PanelLayout layout = {
      {
          {kDelayOnL, "Left", kPanelSwitch, 0},      {kTimeModeL, "Mode", kPanelSegments, 0, ValueList(1)},
          {kDelayTimeL, "Time", kPanelKnob, 0, nullptr, kTimeModeL, kOwnTimeModes, kBpmL, 1u << kModeBpm, "BPM"},
          {kNoteL, "Note", kPanelMenu, 0, ValueList(2), kTimeModeL, kTempoModes}, {kFeedbackL, "FeedBack", kPanelKnob, 0},
          {kFeedbackToRight, "To R", kPanelKnob, 0}, {kWetL, "Wet", kPanelKnob, 0},
          {kPanL, "Pan", kPanelKnob, 0},
          {kDelayOnR, "Right", kPanelSwitch, 0},     {kTimeModeR, "Mode", kPanelSegments, 0, ValueList(1)},
          {kDelayTimeR, "Time", kPanelKnob, 0, nullptr, kTimeModeR, kOwnTimeModes, kBpmR, 1u << kModeBpm, "BPM"},
          {kNoteR, "Note", kPanelMenu, 0, ValueList(2), kTimeModeR, kTempoModes}, {kFeedbackR, "FeedBack", kPanelKnob, 0},
          {kFeedbackToLeft, "To L", kPanelKnob, 0},  {kWetR, "Wet", kPanelKnob, 0},
          {kPanR, "Pan", kPanelKnob, 0},
          {kOnOff, "ON/OFF", kPanelSwitch, 0},       {kInputLevel, "Input", kPanelKnob, 0},
          {kOutputLevel, "Output", kPanelKnob, 0},   {kInputSelL, "In L", kPanelSegments, 0, ValueList(3)},
          {kInputSelR, "In R", kPanelSegments, 0, ValueList(3)}, {kHpfOn, "HPF", kPanelSwitch, 0},
          {kHpfFreq, "HPF Hz", kPanelKnob, 0},       {kLpfOn, "LPF", kPanelSwitch, 0},
          {kLpfFreq, "LPF Hz", kPanelKnob, 0},       {kLink, "Link", kPanelSwitch, 0},
      },
      8, true,
      // Shift restores the program, Ctrl the bank; neither turns the power.
      {.modifierDropsChange = true, .ctrlRestoresBank = true}};
  return layout;
}

namespace {

const framework::PanelArtwork& Artwork() {
  static const framework::PanelArtwork art(EditorLayout().Width(), EditorLayout().Height(), 0xF0A040);
  return art;
}

}  // namespace

DualDelayWithEditor::DualDelayWithEditor(audioMasterCallback host)
    : WithPanelEditor(host, Artwork(), EditorLayout(), "DualDelay") {}

}  // namespace dualdelay
