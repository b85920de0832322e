// The chorus effect with its editor window, as the module hands it out.
#pragma once

#include "chorus/ChorusEffect.h"
#include "framework/gui/ParamPanelWindow.h"

namespace chorus {

const framework::PanelLayout& EditorLayout();

class ChorusWithEditor : public framework::WithPanelEditor<ChorusEffect> {
 public:
  explicit ChorusWithEditor(audioMasterCallback host);
};

}  // namespace chorus
