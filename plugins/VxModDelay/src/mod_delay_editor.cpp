#include "moddelay/ModDelayWithEditor.h"

namespace moddelay {

const framework::PanelLayout& EditorLayout() {
  static const framework::PanelLayout layout = {
      {
          {kOnOff, "ON/OFF", true, 0},     {kInputLevel, "Input", false, 0}, {kOutputLevel, "Output", false, 0},
          {kBalance, "Balance", false, 0}, {kTimeMode, "Mode", false, 0},    {kDelayTime, "Time", false, 0},
          {kBpm, "BPM", false, 0},          {kNote, "Note", false, 0},        {kFeedback, "FeedBack", false, 0},
          {kDepth, "Depth", false, 0},      {kRate, "Rate", false, 0},        {kHpfOn, "HPF", true, 0},
          {kHpfFreq, "HPF Hz", false, 0},   {kLpfOn, "LPF", true, 0},         {kLpfFreq, "LPF Hz", false, 0},
      },
      5};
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
