#include "dualdelay/DualDelayWithEditor.h"

namespace dualdelay {

const framework::PanelLayout& EditorLayout() {
  // One row per line, then the shared settings; each cell shows the
  // parameter's own text and takes typed values on its integer grid.
  static const framework::PanelLayout layout = {
      {
          {kDelayOnL, "Left", true, 0},       {kTimeModeL, "Mode", false, 0},     {kDelayTimeL, "Time", false, 0},
          {kBpmL, "BPM", false, 0},            {kNoteL, "Note", false, 0},         {kFeedbackL, "FeedBack", false, 0},
          {kFeedbackToRight, "To R", false, 0}, {kWetL, "Wet", false, 0},           {kPanL, "Pan", false, 0},
          {kDelayOnR, "Right", true, 0},      {kTimeModeR, "Mode", false, 0},     {kDelayTimeR, "Time", false, 0},
          {kBpmR, "BPM", false, 0},            {kNoteR, "Note", false, 0},         {kFeedbackR, "FeedBack", false, 0},
          {kFeedbackToLeft, "To L", false, 0}, {kWetR, "Wet", false, 0},           {kPanR, "Pan", false, 0},
          {kOnOff, "ON/OFF", true, 0},        {kInputLevel, "Input", false, 0},   {kOutputLevel, "Output", false, 0},
          {kInputSelL, "In L", false, 0},      {kInputSelR, "In R", false, 0},     {kHpfOn, "HPF", true, 0},
          {kHpfFreq, "HPF Hz", false, 0},      {kLpfOn, "LPF", true, 0},           {kLpfFreq, "LPF Hz", false, 0},
          {kLink, "Link", true, 0},
      },
      9};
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
