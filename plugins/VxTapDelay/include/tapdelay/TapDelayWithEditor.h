// The TapDelay effect with its editor window, as the module hands it out.
#pragma once

#include "framework/gui/ParamPanelWindow.h"
#include "tapdelay/TapDelayEffect.h"

namespace tapdelay {

const framework::PanelLayout& EditorLayout();

class TapDelayWithEditor : public framework::WithPanelEditor<TapDelayEffect> {
 public:
  explicit TapDelayWithEditor(audioMasterCallback host);
};

}  // namespace tapdelay
