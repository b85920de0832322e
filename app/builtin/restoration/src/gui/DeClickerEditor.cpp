#include "restoration/gui/DeClickerEditor.h"

#include "builtin/gui/EffectArtwork.h"
#include "builtin/gui/MeterLook.h"
#include "restoration/DeClickerDefs.h"

namespace {

std::vector<EffectArtwork::Caption> Captions()
{
    return {{"IN", {12, 60, 28, 14}},     {"POP", {80, 60, 60, 14}},   {"CLICK", {180, 60, 60, 14}},
            {"CRACKLE", {270, 60, 80, 14}}, {"OUT", {366, 60, 28, 14}}, {"TRIM", {12, 284, 40, 14}},
            {"TRIM", {366, 284, 40, 14}}};
}

std::vector<juce::Rectangle<int>> Slots()
{
    std::vector<juce::Rectangle<int>> slots;
    for (int x : {91, 191, 291})
        slots.push_back({x + 15, 130, 5, 193});
    return slots;
}

const juce::Colour kActivityLow(0xff30b0f0), kActivityHigh(0xfff0f070);

} // namespace

DeClickerLookAndFeel::DeClickerLookAndFeel()
    : background_(EffectArtwork::Panel(435, 343, "Kavlen DeClicker", Captions(), Slots())),
      about_(EffectArtwork::AboutPicture(421, 328, "Kavlen DeClicker")),
      activityFrame_(EffectArtwork::MeterBar(10, 112, false, kActivityLow, kActivityHigh)),
      activityFill_(EffectArtwork::MeterBar(10, 112, true, kActivityLow, kActivityHigh)),
      activityDimmed_(EffectArtwork::MeterBar(10, 112, true, juce::Colour(0xff585c60), juce::Colour(0xff74767a))),
      levelBack_(EffectArtwork::MeterBar(11, 176, false, juce::Colour(0xff20c060), juce::Colour(0xfff0e040))),
      levelFill_(EffectArtwork::MeterBar(11, 176, true, juce::Colour(0xff20c060), juce::Colour(0xfff0e040)))
{
}

DeClickerLookAndFeel& DeClickerLookAndFeel::Get()
{
    static DeClickerLookAndFeel look;
    return look;
}

void DeClickerLookAndFeel::setupIOMeter(int, IODrawableMeter& meter)
{
    meter.setSize(levelBack_.getWidth(), levelBack_.getHeight());
}

void DeClickerLookAndFeel::drawIOMeter(juce::Graphics& g, int, float proportion, bool, IODrawableMeter&)
{
    DrawSplitMeterImages(g, levelBack_, levelFill_, proportion);
}

void DeClickerLookAndFeel::setupDrawableMeter(int kind, DrawableMeter& meter)
{
    if (kind == kDeClickerActivityMeterKind)
        meter.setSize(activityFrame_.getWidth(), activityFrame_.getHeight());
}

void DeClickerLookAndFeel::drawDrawableMeter(juce::Graphics& g, int kind, float proportion, DrawableMeter& meter)
{
    if (kind != kDeClickerActivityMeterKind)
        return;
    const bool enabled = meter.getProperties().getWithDefault("isEnabled", true);
    DrawSplitMeterImages(g, activityFrame_, enabled ? activityFill_ : activityDimmed_, proportion);
}

DeClicker_GUI::DeClicker_GUI(IGruelGUIListener* listener) : QVT_GUI(&DeClickerLookAndFeel::Get(), listener)
{
    RegisterControlTree(kDeClickerInputTrim, &inputTrimLabel, true);
    RegisterControlTree(kDeClickerOutputTrim, &outputTrimLabel, true);
    struct Stage {
        int enable, sensitivity;
        QVTSlider* slider;
        QVTLabel* label;
        QVTToggleButton* toggle;
    };
    for (const Stage& s : {Stage{kDeClickerPopEnable, kDeClickerPopSensitivity, &popSlider, &popLabel, &popToggle},
                           Stage{kDeClickerClickEnable, kDeClickerClickSensitivity, &clickSlider, &clickLabel,
                                 &clickToggle},
                           Stage{kDeClickerCrackleEnable, kDeClickerCrackleSensitivity, &crackleSlider,
                                 &crackleLabel, &crackleToggle}}) {
        s.slider->SetBaseDragDistance(159);
        RegisterControl(s.sensitivity, s.slider);
        RegisterControlTree(s.sensitivity, s.label, true);
        s.slider->addListener(s.label);
        RegisterControl(s.enable, s.toggle);
    }
    popMeter.Ballistics().decayTime = 575;
    clickMeter.Ballistics().decayTime = 500;
    crackleMeter.Ballistics().decayTime = 425;
}

void DeClicker_GUI::resized()
{
    inputMeters.setTopLeftPosition(18, 80);
    outputMeters.setTopLeftPosition(372, 80);
    inputTrimLabel.setTopLeftPosition(15, 301);
    outputTrimLabel.setTopLeftPosition(370, 301);
    popSlider.setBounds(91, 122, 35, 209);
    clickSlider.setBounds(191, 122, 35, 209);
    crackleSlider.setBounds(291, 122, 35, 209);
    popLabel.setTopLeftPosition(80, 96);
    clickLabel.setTopLeftPosition(180, 96);
    crackleLabel.setTopLeftPosition(280, 96);
    popToggle.setTopLeftPosition(114, 287);
    clickToggle.setTopLeftPosition(214, 287);
    crackleToggle.setTopLeftPosition(314, 287);
    popMeter.setTopLeftPosition(134, 126);
    clickMeter.setTopLeftPosition(234, 126);
    crackleMeter.setTopLeftPosition(334, 126);
}

void DeClicker_GUI::BuildControls()
{
    juce::Component* order[] = {&inputMeters, &outputMeters, &inputTrimLabel, &outputTrimLabel, &popSlider,
                                &clickSlider, &crackleSlider, &popLabel,      &clickLabel,      &crackleLabel,
                                &popToggle,   &clickToggle,   &crackleToggle, &popMeter,        &clickMeter,
                                &crackleMeter};
    for (auto* child : order)
        addAndMakeVisible(child);
}

void DeClicker_GUI::SetNumChannels(int channels)
{
    channelCount = channels;
    for (auto* group : {&inputMeters, &outputMeters}) {
        group->SetNumMeterChannels(channels);
        AdoptMeterLook(*group, DeClickerLookAndFeel::Get());
    }
}

void DeClicker_GUI::ResetMeters()
{
    inputMeters.ResetClipLights();
    outputMeters.ResetClipLights();
}

void DeClicker_GUI::UpdateMeters(const float* values)
{
    if (!values)
        return;
    for (int c = 0; c < std::min(channelCount, 2); ++c) {
        inputMeters.SetChannelLevel(c, values[c]);
        outputMeters.SetChannelLevel(c, values[2 + c]);
    }
    QVTDrawableMeter* meters[] = {&popMeter, &clickMeter, &crackleMeter};
    for (int i = 0; i < 3; ++i) {
        meters[i]->SetLevel(values[4 + i]);
        if (meters[i]->Tick())
            meters[i]->repaint();
    }
}

void DeClicker_GUI::SetClipLightHoldTime(int ms)
{
    inputMeters.SetClipLightHoldTime(ms);
    outputMeters.SetClipLightHoldTime(ms);
}

void DeClicker_GUI::UpdateControlsForParameter(int index, float normalisedValue, const juce::String& text)
{
    QVTDrawableMeter* meter = index == kDeClickerPopEnable     ? &popMeter
                              : index == kDeClickerClickEnable ? &clickMeter
                              : index == kDeClickerCrackleEnable ? &crackleMeter
                                                                 : nullptr;
    if (meter) {
        const bool enabled = normalisedValue > 0.5f;
        if (static_cast<bool>(meter->getProperties().getWithDefault("isEnabled", true)) != enabled) {
            meter->getProperties().set("isEnabled", enabled);
            meter->repaint();
        }
    }
    QVT_GUI::UpdateControlsForParameter(index, normalisedValue, text);
}

DeClicker_AudioProcessorEditor::DeClicker_AudioProcessorEditor(GruelAudioProcessor& processor)
    : GruelAudioProcessorEditor(processor, [](IGruelGUIListener* listener) { return new DeClicker_GUI(listener); })
{
}
