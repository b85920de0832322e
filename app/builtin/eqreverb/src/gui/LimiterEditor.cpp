#include "eqreverb/gui/LimiterEditor.h"

#include "eqreverb/LimiterDefs.h"
#include "eqreverb/gui/LimiterLookAndFeel.h"
#include "builtin/gui/MeterLook.h"

#include <cmath>

GainReductionMeter::GainReductionMeter() : QVTDrawableMeter(kGainReductionMeterKind) {}

float GainReductionMeter::ProportionFor(float decibels)
{
    const float clamped = juce::jlimit(0.0f, 18.0f, std::isnan(decibels) ? 0.0f : decibels);
    return std::nearbyint(clamped) / 18.0f;
}

void GainReductionMeter::SetLevel(float decibels)
{
    QVTDrawableMeter::SetLevel(ProportionFor(decibels));
}

Limiter_GUI::Limiter_GUI(IGruelGUIListener* listener) : QVT_GUI(&LimiterLookAndFeel::Get(), listener)
{
    Bind(kLimiterInputGain, &inputGainLabel, inputGain);
    Bind(kLimiterOutputGain, &outputGainLabel, outputGain);
    Bind(kLimiterAttack, &attackLabel, attack);
    Bind(kLimiterHold, &holdLabel, hold);
    Bind(kLimiterRelease, &releaseLabel, release);
    Bind(kLimiterWarmth, &warmthLabel, warmth);
    Bind(kLimiterThreshold, &thresholdLabel, threshold);
    Bind(kLimiterMeterMode, nullptr, meterMode);
    Bind(kLimiterDitherBits, nullptr, ditherBits);
    Bind(kLimiterEffectIn, nullptr, effectIn);
    // Each switch names its "on" state.
    meterMode.setButtonText("PEAK");
    ditherBits.setButtonText("16");
    effectIn.setButtonText("IN");
}

void Limiter_GUI::Bind(int index, QVTLabel* label, juce::Component& control)
{
    if (label) {
        RegisterControlTree(index, label, true);
        if (auto* slider = dynamic_cast<juce::Slider*>(&control))
            slider->addListener(label);
    }
    RegisterControl(index, &control);
}

void Limiter_GUI::resized()
{
    inputMeters.setTopLeftPosition(14, 78);
    outputMeters.setTopLeftPosition(449, 78);
    gainReduction.setTopLeftPosition(279, 148);
    inputGainLabel.setTopLeftPosition(55, 76);
    attackLabel.setTopLeftPosition(115, 76);
    holdLabel.setTopLeftPosition(170, 76);
    releaseLabel.setTopLeftPosition(225, 76);
    warmthLabel.setTopLeftPosition(301, 76);
    outputGainLabel.setTopLeftPosition(356, 76);
    thresholdLabel.setTopLeftPosition(170, 218);
    inputGain.setBounds(66, 99, 35, 195);
    attack.setBounds(126, 99, 35, 195);
    release.setBounds(236, 99, 35, 195);
    warmth.setBounds(312, 99, 35, 195);
    outputGain.setBounds(367, 99, 35, 195);
    hold.setTopLeftPosition(163, 92);
    threshold.setTopLeftPosition(163, 232);
    meterMode.setTopLeftPosition(396, 130);
    ditherBits.setTopLeftPosition(396, 189);
    effectIn.setTopLeftPosition(396, 248);
    for (QVTSlider* fader : {&inputGain, &attack, &release, &warmth, &outputGain})
        fader->SetBaseDragDistance(144);
}

void Limiter_GUI::BuildControls()
{
    juce::Component* order[] = {&inputMeters,    &outputMeters,    &gainReduction,  &hold,         &threshold,
                                &inputGain,      &attack,          &release,        &warmth,       &outputGain,
                                &inputGainLabel, &attackLabel,     &holdLabel,      &releaseLabel, &warmthLabel,
                                &outputGainLabel, &thresholdLabel, &meterMode,      &ditherBits,   &effectIn};
    for (auto* child : order)
        addAndMakeVisible(child);
}

void Limiter_GUI::SetNumChannels(int channels)
{
    channelCount = channels;
    for (auto* group : {&inputMeters, &outputMeters}) {
        group->SetNumMeterChannels(channels);
        AdoptMeterLook(*group, LimiterLookAndFeel::Get());
    }
    // The input lights only for levels of +18 dB and more: the limiter takes hot input by design.
    inputMeters.SetClipLightThreshold(std::pow(10.0f, 0.9f));
}

void Limiter_GUI::ResetMeters()
{
    inputMeters.ResetClipLights();
    outputMeters.ResetClipLights();
}

void Limiter_GUI::UpdateMeters(const float* values)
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
    gainReduction.SetLevel(values[4]);
    if (gainReduction.Tick())
        gainReduction.repaint();
}

void Limiter_GUI::SetClipLightHoldTime(int ms)
{
    inputMeters.SetClipLightHoldTime(ms);
    outputMeters.SetClipLightHoldTime(ms);
}

Limiter_AudioProcessorEditor::Limiter_AudioProcessorEditor(GruelAudioProcessor& processor)
    : GruelAudioProcessorEditor(processor, [](IGruelGUIListener* listener) { return new Limiter_GUI(listener); })
{
}
