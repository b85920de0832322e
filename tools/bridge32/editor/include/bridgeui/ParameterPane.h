// The generic parameter pane for plug-ins without an editor of their own,
// apart from its window: the list of parameter names, the knob (0.0 to 1.0
// in 16.16) and the value text of the chosen parameter.
#pragma once

#include "bridgeui/Controls.h"
#include "bridgeui/FrameLayout.h"

#include "vst2/aeffect.h"

#include <string>
#include <vector>

namespace bridge {

constexpr int32_t kPaneKnobId = 100;
constexpr Rect kPaneKnobRect{241, 27, 269, 55};
constexpr Rect kPaneListClick{21, 28, 150, 51};

class ParameterPane {
public:
    explicit ParameterPane(AEffect* effect);
    ParameterPane(const ParameterPane&) = delete;
    ParameterPane& operator=(const ParameterPane&) = delete;

    const std::vector<std::string>& names() const { return names_; }
    int32_t selected() const { return selected_; }
    const std::string& parameterName() const { return parameterName_; }
    // The plug-in's display text, one blank and its label; at most 63 characters.
    const std::string& displayText() const { return displayText_; }
    BitmapKnob& knob() { return knob_; }

    // The list opens (dropped down) on a click in its area when it has entries.
    bool ListOpensAt(int x, int y) const { return !names_.empty() && kPaneListClick.Contains(x, y); }
    // A list choice, and the frame's periodic refresh of the chosen one.
    void Choose(int32_t entry);
    void Refresh() { Choose(selected_); }
    void SelectParameter(int32_t index);

private:
    void OnKnob(uint32_t message, int32_t id, int32_t value);

    AEffect* effect_;
    std::vector<std::string> names_;
    int32_t selected_ = 0;
    std::string parameterName_;
    std::string displayText_;
    BitmapKnob knob_;
};

} // namespace bridge
