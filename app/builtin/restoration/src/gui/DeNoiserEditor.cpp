#include "restoration/gui/DeNoiserEditor.h"

#include "builtin/gui/MeterLook.h"
#include "restoration/DeNoiserDefs.h"
#include "restoration/gui/DeNoiserLookAndFeel.h"

DeNoiser_GUI::DeNoiser_GUI(IGruelGUIListener* listener) : QVT_GUI(&DeNoiserLookAndFeel::Get(), listener)
{
    Bind(kDeNoiserMode, nullptr, &track);
    Bind(kDeNoiserMode, nullptr, &freeze);
    Bind(kDeNoiserEffectIn, nullptr, &effectIn);
    Bind(kDeNoiserSensitivity, &sensitivityLabel, &sensitivity);
    Bind(kDeNoiserAttenuation, &attenuationLabel, &attenuation);
    Bind(kDeNoiserHFLimit, &hfLimitLabel, &hfLimit);
    RegisterControlTree(kDeNoiserInputTrim, &inputTrimLabel, true);
    RegisterControlTree(kDeNoiserOutputTrim, &outputTrimLabel, true);
    hfLimit.getProperties().set("Style", 7);
    hfLimit.getProperties().set("GlowDirection", 1);
    track.setButtonText("TRACK");
    freeze.setButtonText("FREEZE");
    effectIn.setButtonText("IN");
    graph.SetDataListener([this](int kind) { DataCommand(kind); });
}

void DeNoiser_GUI::Bind(int index, QVTLabel* label, juce::Component* control)
{
    if (label) {
        RegisterControlTree(index, label, true);
        if (auto* slider = dynamic_cast<juce::Slider*>(control))
            slider->addListener(label);
    }
    RegisterControl(index, control);
}

void DeNoiser_GUI::resized()
{
    track.setTopLeftPosition(139, 161);
    freeze.setTopLeftPosition(139, 216);
    effectIn.setTopLeftPosition(192, 285);
    sensitivity.setBounds(91, 146, 35, 159);
    attenuation.setBounds(315, 146, 35, 159);
    inputMeters.setTopLeftPosition(18, 80);
    outputMeters.setTopLeftPosition(372, 80);
    hfLimit.setTopLeftPosition(215, 159);
    sensitivityLabel.setTopLeftPosition(80, 301);
    attenuationLabel.setTopLeftPosition(305, 301);
    inputTrimLabel.setTopLeftPosition(15, 301);
    outputTrimLabel.setTopLeftPosition(369, 301);
    hfLimitLabel.setTopLeftPosition(229, 241);
    graph.setBounds(79, 49, 277, 77);
    for (QVTSlider* slider : {&sensitivity, &attenuation})
        slider->SetBaseDragDistance(109);
}

void DeNoiser_GUI::BuildControls()
{
    juce::Component* order[] = {&track,          &freeze,         &effectIn,          &sensitivity,    &attenuation,
                                &inputMeters,    &outputMeters,   &hfLimit,           &sensitivityLabel,
                                &attenuationLabel, &inputTrimLabel, &outputTrimLabel, &hfLimitLabel,   &graph};
    for (auto* child : order)
        addAndMakeVisible(child);
}

void DeNoiser_GUI::SetNumChannels(int channels)
{
    channelCount = channels;
    for (auto* group : {&inputMeters, &outputMeters}) {
        group->SetNumMeterChannels(channels);
        // The meters take their size and pictures from the de-noiser's look.
        AdoptMeterLook(*group, DeNoiserLookAndFeel::Get());
    }
    graph.SetChannelMode(channels < 2 ? 0 : 2);
}

void DeNoiser_GUI::SetSampleRate(double rate) { graph.SetSampleRate(rate); }

void DeNoiser_GUI::UpdateMeters(const float* values)
{
    if (!values)
        return;
    if (channelCount > 0) {
        inputMeters.SetChannelLevel(0, values[0]);
        outputMeters.SetChannelLevel(0, values[2]);
    }
    if (channelCount > 1) {
        inputMeters.SetChannelLevel(1, values[1]);
        outputMeters.SetChannelLevel(1, values[3]);
    }
}

void DeNoiser_GUI::ResetMeters()
{
    inputMeters.ResetClipLights();
    outputMeters.ResetClipLights();
}

void DeNoiser_GUI::SetClipLightHoldTime(int ms)
{
    inputMeters.SetClipLightHoldTime(ms);
    outputMeters.SetClipLightHoldTime(ms);
}

void DeNoiser_GUI::SetDisplayData(int kind, const void* record) { graph.SetDisplayData(kind, record); }

void DeNoiser_GUI::UpdateControlsForParameter(int index, float normalisedValue, const juce::String& text)
{
    if (index != kDeNoiserMode) {
        QVT_GUI::UpdateControlsForParameter(index, normalisedValue, text);
        return;
    }
    const bool frozen = normalisedValue >= 0.5f;
    track.setToggleState(!frozen, juce::dontSendNotification);
    freeze.setToggleState(frozen, juce::dontSendNotification);
    graph.Fingerprint().SetCurveColour(juce::Colour(frozen ? FingerprintGraphicalComponent::kFreezeColour
                                                           : FingerprintGraphicalComponent::kTrackColour));
}

void DeNoiser_GUI::buttonClicked(juce::Button* button)
{
    if (button != &track && button != &freeze) {
        QVT_GUI::buttonClicked(button);
        return;
    }
    auto* listener = GruelListener();
    if (!listener)
        return;
    // Each button names one mode, so a click never toggles it off.
    if (juce::ModifierKeys::getCurrentModifiers().isCtrlDown())
        listener->ResetParameterToDefault(kDeNoiserMode);
    else
        listener->SetParameterNormalised(kDeNoiserMode, button == &track ? 0.0f : 1.0f);
}

DeNoiser_AudioProcessorEditor::DeNoiser_AudioProcessorEditor(GruelAudioProcessor& processor)
    : GruelAudioProcessorEditor(processor, [](IGruelGUIListener* listener) { return new DeNoiser_GUI(listener); })
{
}
