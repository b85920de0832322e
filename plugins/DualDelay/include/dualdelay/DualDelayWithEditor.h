// The DualDelay effect with its editor window, as the module hands it out.
#pragma once

#include "framework/gui/ParamPanelWindow.h"
#include "dualdelay/DualDelayEffect.h"

namespace dualdelay {

const framework::PanelLayout& EditorLayout();

class DualDelayWithEditor : public framework::WithPanelEditor<DualDelayEffect> {
 public:
  explicit DualDelayWithEditor(audioMasterCallback host);
};

}  // namespace dualdelay
