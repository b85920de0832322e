#include "bridgeui/ParameterPane.h"

#include "bridgeui/PluginCalls.h"

namespace bridge {

namespace {

constexpr std::size_t kPaneText = 63;

std::string Cut(std::string text)
{
    if (text.size() > kPaneText)
        text.resize(kPaneText);
    return text;
}

} // namespace

ParameterPane::ParameterPane(AEffect* effect)
    : effect_(effect),
      knob_(kPaneKnobId, [this](uint32_t message, int32_t id, int32_t value) { OnKnob(message, id, value); },
            {28, 28, 30, 330, 4}, true, true)
{
    knob_.SetRange(0, 65536, false);
    knob_.SetPos(0, false);
    for (int32_t i = 0; i < effect->numParams; ++i)
        names_.push_back(Cut(ParameterText(effect, effGetParamName, i)));
    Choose(0);
}

void ParameterPane::Choose(int32_t entry)
{
    SelectParameter(entry);
    parameterName_ = entry >= 0 && static_cast<std::size_t>(entry) < names_.size() ? names_[static_cast<std::size_t>(entry)]
                                                                                  : std::string();
}

void ParameterPane::SelectParameter(int32_t index)
{
    selected_ = index;
    float value = 0.0f;
    std::string display;
    std::string label;
    if (index >= 0 && index < effect_->numParams) {
        value = effect_->getParameter(effect_, index);
        display = ParameterText(effect_, effGetParamDisplay, index);
        label = ParameterText(effect_, effGetParamLabel, index);
    }
    // A value outside 0.0 to 1.0 (or not a number) shows at the knob's end.
    const double fixed = value == value ? static_cast<double>(value) * 65536.0 : 0.0;
    knob_.SetPos(static_cast<int32_t>(fixed < 0.0 ? 0.0 : fixed > 65536.0 ? 65536.0 : fixed), false);
    displayText_ = Cut(display + " " + label);
}

void ParameterPane::OnKnob(uint32_t message, int32_t id, int32_t value)
{
    if (message != kKnobValue || id != kPaneKnobId || selected_ < 0 || selected_ >= effect_->numParams)
        return;
    effect_->setParameter(effect_, selected_, static_cast<float>(static_cast<uint32_t>(value) / 65536.0));
    SelectParameter(selected_);
}

} // namespace bridge
