// The ModDelay effect with its editor window, as the module hands it out.
#pragma once

#include "framework/gui/ParamPanelWindow.h"
#include "moddelay/ModDelayEffect.h"

namespace moddelay {

const framework::PanelLayout& EditorLayout();

class ModDelayWithEditor : public framework::WithPanelEditor<ModDelayEffect> {
 public:
  explicit ModDelayWithEditor(audioMasterCallback host);

 protected:
  bool EditorWindowOpen() const override { return Editor()->Window() != nullptr; }
};

}  // namespace moddelay
