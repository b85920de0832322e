#include "builtin/gui/GruelGUI.h"

#include "builtin/BuiltinEntry.h"

#include <algorithm>

GruelGUI::GruelGUI(juce::LookAndFeel* lookAndFeel, Soup::IGUI_Listener_v1* listener) : listener_(listener)
{
    if (lookAndFeel) {
        // A program whose own windows run on this JUCE keeps its look: the
        // effect's look is the GUI's and its children's only.
        if (!builtin::HostRunsJuce())
            juce::Desktop::getInstance().setDefaultLookAndFeel(lookAndFeel);
        setLookAndFeel(lookAndFeel);
    }
}

GruelGUI::~GruelGUI()
{
    setLookAndFeel(nullptr);
}

void GruelGUI::Initialise()
{
    BuildControls();
    sendLookAndFeelChange();
    SizeToLookAndFeel();
}

void GruelGUI::RegisterControl(int index, juce::Component* control)
{
    if (!control)
        return;
    table_.push_back({control, index});
    if (auto* slider = dynamic_cast<juce::Slider*>(control)) {
        // A slider's drag start and end already give the gesture.
        slider->addListener(this);
        return;
    }
    if (auto* button = dynamic_cast<juce::Button*>(control))
        button->addListener(this);
    else if (auto* label = dynamic_cast<juce::Label*>(control))
        label->addListener(this);
    control->addMouseListener(this, false);
}

void GruelGUI::RegisterControlTree(int index, juce::Component* control, bool includeChildren)
{
    RegisterControl(index, control);
    if (includeChildren && control)
        for (auto* child : control->getChildren())
            RegisterControlTree(index, child, true);
}

void GruelGUI::UnregisterControl(juce::Component* control)
{
    auto found = std::find_if(table_.begin(), table_.end(),
                              [control](const Binding& binding) { return binding.control == control; });
    if (found == table_.end())
        return;
    table_.erase(found);
    for (auto* child : control->getChildren())
        UnregisterControl(child);
}

int GruelGUI::GetParameterIndexForControl(const void* control) const
{
    for (const auto& binding : table_)
        if (binding.control == control)
            return binding.index;
    return -1;
}

juce::Array<juce::Component*> GruelGUI::GetControlsForParameter(int index) const
{
    juce::Array<juce::Component*> controls;
    for (const auto& binding : table_)
        if (binding.index == index)
            controls.add(binding.control);
    return controls;
}

void GruelGUI::SizeToLookAndFeel()
{
    int width = 0;
    int height = 0;
    if (auto* methods = dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel()))
        methods->getGUISize(width, height);
    setBounds(getX(), getY(), width, height);
}

void GruelGUI::UpdateControlsForParameter(int index, float normalisedValue, const juce::String& text)
{
    for (auto* control : GetControlsForParameter(index)) {
        if (auto* button = dynamic_cast<juce::Button*>(control))
            button->setToggleState(normalisedValue > 0.5f, juce::dontSendNotification);
        if (auto* label = dynamic_cast<juce::Label*>(control); label && !label->isBeingEdited())
            label->setText(text, juce::dontSendNotification);
        if (auto* slider = dynamic_cast<juce::Slider*>(control))
            slider->setValue(normalisedValue, juce::dontSendNotification);
    }
}

void GruelGUI::paint(juce::Graphics& g)
{
    auto* methods = dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel());
    if (!methods)
        return;
    if (showingAbout_)
        methods->drawAboutScreen(g, *this);
    else
        methods->drawGUIBackground(g, *this);
}

bool GruelGUI::ResetModifierHeld()
{
    return juce::ModifierKeys::currentModifiers.isCommandDown();
}

void GruelGUI::mouseDown(const juce::MouseEvent& e)
{
    const int index = GetParameterIndexForControl(e.eventComponent);
    if (index >= 0)
        listener_->BeginParameterChangeGesture(index);
}

void GruelGUI::mouseUp(const juce::MouseEvent& e)
{
    const int index = GetParameterIndexForControl(e.eventComponent);
    if (index >= 0)
        listener_->EndParameterChangeGesture(index);
}

void GruelGUI::sliderValueChanged(juce::Slider* slider)
{
    const int index = GetParameterIndexForControl(slider);
    auto* listener = GruelListener();
    if (index < 0 || !listener)
        return;
    if (ResetModifierHeld())
        listener->ResetParameterToDefault(index);
    else
        listener->SetParameterNormalised(index, static_cast<float>(slider->getValue()));
}

void GruelGUI::sliderDragStarted(juce::Slider* slider)
{
    const int index = GetParameterIndexForControl(slider);
    if (index < 0)
        return;
    listener_->BeginParameterChangeGesture(index);
    if (auto* listener = GruelListener(); listener && ResetModifierHeld())
        listener->ResetParameterToDefault(index);
}

void GruelGUI::sliderDragEnded(juce::Slider* slider)
{
    const int index = GetParameterIndexForControl(slider);
    if (index < 0)
        return;
    if (auto* listener = GruelListener(); listener && ResetModifierHeld())
        listener->ResetParameterToDefault(index);
    listener_->EndParameterChangeGesture(index);
}

void GruelGUI::buttonClicked(juce::Button* button)
{
    const int index = GetParameterIndexForControl(button);
    auto* listener = GruelListener();
    if (index < 0 || !listener)
        return;
    if (ResetModifierHeld())
        listener->ResetParameterToDefault(index);
    else
        listener->SetParameterNormalised(index, button->getToggleState() ? 1.0f : 0.0f);
}

void GruelGUI::labelTextChanged(juce::Label* label)
{
    const int index = GetParameterIndexForControl(label);
    if (index >= 0)
        listener_->SetParameterFromUnits(index, static_cast<float>(label->getText().getDoubleValue()));
}
