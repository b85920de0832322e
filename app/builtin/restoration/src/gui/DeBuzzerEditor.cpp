#include "restoration/gui/DeBuzzerEditor.h"

#include "builtin/gui/EffectArtwork.h"
#include "builtin/gui/GuiPreferences.h"
#include "builtin/gui/MeterLook.h"
#include "restoration/DeBuzzerDefs.h"

#include <cmath>

namespace {

constexpr int kMenuDefault50 = 5;
constexpr int kMenuDefault60 = 6;
const juce::Colour kLocked(0xff008000), kUnlocked(0xffff0000);

std::vector<EffectArtwork::Caption> Captions()
{
    return {{"IN", {12, 60, 28, 14}},          {"FINE", {86, 66, 50, 14}},        {"FREQUENCY", {160, 50, 100, 14}},
            {"MODE", {287, 66, 50, 14}},        {"SENSITIVITY", {64, 205, 96, 14}},
            {"ATTENUATION", {262, 205, 100, 14}}, {"LOCK", {200, 214, 40, 14}},    {"OUT", {366, 60, 28, 14}}};
}

} // namespace

DeBuzzerLookAndFeel::DeBuzzerLookAndFeel()
    : background_(EffectArtwork::Panel(435, 343, "Kavlen DeBuzzer", Captions())),
      about_(EffectArtwork::AboutPicture(421, 328, "Kavlen DeBuzzer")),
      lockBack_(EffectArtwork::MeterBar(10, 50, false, juce::Colour(0xffe04020), juce::Colour(0xff40e040))),
      lockFill_(EffectArtwork::MeterBar(10, 50, true, juce::Colour(0xffe04020), juce::Colour(0xff40e040))),
      levelBack_(EffectArtwork::MeterBar(11, 176, false, juce::Colour(0xff20c060), juce::Colour(0xfff0e040))),
      levelFill_(EffectArtwork::MeterBar(11, 176, true, juce::Colour(0xff20c060), juce::Colour(0xfff0e040)))
{
}

DeBuzzerLookAndFeel& DeBuzzerLookAndFeel::Get()
{
    static DeBuzzerLookAndFeel look;
    return look;
}

void DeBuzzerLookAndFeel::setupIOMeter(int, IODrawableMeter& meter)
{
    meter.setSize(levelBack_.getWidth(), levelBack_.getHeight());
}

void DeBuzzerLookAndFeel::drawIOMeter(juce::Graphics& g, int, float proportion, bool, IODrawableMeter&)
{
    DrawSplitMeterImages(g, levelBack_, levelFill_, proportion);
}

void DeBuzzerLookAndFeel::setupDrawableMeter(int kind, DrawableMeter& meter)
{
    if (kind == kLockMeterColour)
        meter.setSize(lockBack_.getWidth(), lockBack_.getHeight());
}

void DeBuzzerLookAndFeel::drawDrawableMeter(juce::Graphics& g, int kind, float proportion, DrawableMeter&)
{
    if (kind == kLockMeterColour)
        DrawSplitMeterImages(g, lockBack_, lockFill_, proportion);
}

void DeBuzzerLookAndFeel::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    QVTLookAndFeel::drawRotarySlider(g, x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle, slider);
    const auto& properties = slider.getProperties();
    if (!static_cast<bool>(properties.getWithDefault("ShouldDrawDetectedFrequencyMarker", false)))
        return;
    const double p = properties.getWithDefault("DetectedFrequencyProportional", 0.0);
    const float angle = rotaryStartAngle + static_cast<float>(p) * (rotaryEndAngle - rotaryStartAngle);
    const juce::Point<float> centre(67.5f, 69.5f);
    const float inner = 31.5f, outer = 46.5f;
    const juce::Point<float> from = centre.getPointOnCircumference(inner, angle);
    const juce::Point<float> to = centre.getPointOnCircumference(outer, angle);
    const juce::Colour colour = slider.findColour(kLockMeterColour);
    g.setColour(colour);
    g.drawLine(from.x, from.y, to.x, to.y, 2.0f);

    const juce::String text = properties.getWithDefault("DetectedFrequencyText", juce::String());
    const juce::Font font = GetFontForType(3);
    const float textWidth = static_cast<float>(font.getStringWidth(text));
    const float textHeight = font.getHeight();
    const float rx = (from.x - 36.0f) / 63.0f, ry = (from.y - 38.0f) / 63.0f;
    // The box slides from right of the point to left of it, and from below to above, across the area.
    const float left = (1.0f - rx) * 2.0f + from.x - (2.0f + textWidth) * rx;
    const float top = (1.0f - ry) * 2.0f + from.y - (textHeight + 2.0f) * ry;
    const juce::Rectangle<float> box(left, top, textWidth, textHeight);
    g.setFont(font);
    g.setColour(juce::Colour(0x7fffffffu));
    g.drawText(text, box.translated(1.0f, 1.0f), juce::Justification::centred, false);
    g.setColour(colour.darker(0.9f));
    g.drawText(text, box, juce::Justification::centred, false);
}

LockMeter::LockMeter() : QVTDrawableMeter(kLockMeterColour)
{
    SetHoldTime(250);
}

void LockMeter::SetLevel(float lockIndex)
{
    QVTDrawableMeter::SetLevel((juce::jlimit(3.0f, 25.0f, lockIndex) - 3.0f) / 22.0f);
}

DeBuzzer_GUI::DeBuzzer_GUI(IGruelGUIListener* listener) : QVT_GUI(&DeBuzzerLookAndFeel::Get(), listener)
{
    RegisterControl(kDeBuzzerMode, &trackButton);
    RegisterControl(kDeBuzzerMode, &freezeButton);
    RegisterControl(kDeBuzzerEffectIn, &effectInButton);
    RegisterControl(kDeBuzzerFineAdjust, &fineAdjustButton);
    RegisterControl(kDeBuzzerToneOn, &toneButton);
    RegisterControl(kDeBuzzerSensitivity, &sensitivityKnob);
    RegisterControl(kDeBuzzerAttenuation, &attenuationKnob);
    RegisterControl(kDeBuzzerFrequency, &frequencyKnob);
    struct Value {
        int index;
        QVTLabel* label;
        juce::Slider* control;
    };
    for (const Value& v : {Value{kDeBuzzerSensitivity, &sensitivityValue, &sensitivityKnob},
                           Value{kDeBuzzerAttenuation, &attenuationValue, &attenuationKnob},
                           Value{kDeBuzzerFrequency, &frequencyValue, &frequencyKnob},
                           Value{kDeBuzzerToneLevel, &toneLevelValue, nullptr},
                           Value{kDeBuzzerInputTrim, &inputTrimValue, nullptr},
                           Value{kDeBuzzerOutputTrim, &outputTrimValue, nullptr}}) {
        RegisterControlTree(v.index, v.label, true);
        if (v.control)
            v.control->addListener(v.label);
    }
    frequencyKnob.getProperties().set("ImagePadding", 10);
    frequencyKnob.getProperties().set("ShouldDrawDetectedFrequencyMarker", false);
    frequencyKnob.setColour(kLockMeterColour, kUnlocked);
    trackButton.setButtonText("TRK");
    freezeButton.setButtonText("FRZ");
    effectInButton.setButtonText("IN");
    fineAdjustButton.setButtonText("FINE");
    toneButton.setButtonText("TONE");
}

void DeBuzzer_GUI::resized()
{
    trackButton.setTopLeftPosition(293, 85);
    freezeButton.setTopLeftPosition(293, 150);
    effectInButton.setTopLeftPosition(192, 287);
    fineAdjustButton.setTopLeftPosition(92, 85);
    toneButton.setTopLeftPosition(92, 150);
    sensitivityKnob.setTopLeftPosition(78, 220);
    attenuationKnob.setTopLeftPosition(277, 220);
    frequencyKnob.setTopLeftPosition(149, 68);
    sensitivityValue.setTopLeftPosition(93, 302);
    attenuationValue.setTopLeftPosition(293, 302);
    frequencyValue.setTopLeftPosition(192, 199);
    toneLevelValue.setTopLeftPosition(92, 155 - toneLevelValue.getHeight());
    inputMeters.setTopLeftPosition(18, 81);
    outputMeters.setTopLeftPosition(372, 81);
    inputTrimValue.setTopLeftPosition(14, 302);
    outputTrimValue.setTopLeftPosition(368, 302);
    lockMeter.setTopLeftPosition(213, 232);
}

void DeBuzzer_GUI::childBoundsChanged(juce::Component*)
{
    juce::PopupMenu::dismissAllActiveMenus();
}

void DeBuzzer_GUI::SetNumChannels(int channels)
{
    channelCount_ = channels;
    for (auto* group : {&inputMeters, &outputMeters}) {
        group->SetNumMeterChannels(channels);
        AdoptMeterLook(*group, DeBuzzerLookAndFeel::Get());
    }
}

void DeBuzzer_GUI::ResetMeters()
{
    inputMeters.ResetClipLights();
    outputMeters.ResetClipLights();
}

void DeBuzzer_GUI::UpdateMeters(const float* values)
{
    if (values) {
        for (int c = 0; c < std::min(channelCount_, 2); ++c) {
            inputMeters.SetChannelLevel(c, values[c]);
            outputMeters.SetChannelLevel(c, values[2 + c]);
        }
    }
    TakeReadout();
}

void DeBuzzer_GUI::SetDisplayData(int, const void* data)
{
    if (!data)
        return;
    const float* readout = static_cast<const float*>(data);
    const juce::ScopedLock lock(readoutLock_);
    readoutConfidence_ = readout[0];
    readoutFrequency_ = readout[1];
    newReadout_ = true;
}

void DeBuzzer_GUI::Initialise()
{
    QVT_GUI::Initialise();
    SetMarkers();
}

double DeBuzzer_GUI::FrequencyToNormalised(double hz) const
{
    return GetListener()->GetParameterDefs()->GetParameter(kDeBuzzerFrequency)->ToNormalised(static_cast<float>(hz),
                                                                                                 false);
}

juce::String DeBuzzer_GUI::FrequencyText(double hz) const
{
    char text[64] = {};
    Soup::IParameter* frequency = GetListener()->GetParameterDefs()->GetParameter(kDeBuzzerFrequency);
    frequency->GetDisplayStrategy()->ValueToText(static_cast<float>(hz), text);
    return juce::String(text).trim();
}

void DeBuzzer_GUI::SetMarkers()
{
    auto& properties = frequencyKnob.getProperties();
    if (!fineAdjust_) {
        const int marks[] = {20, 24, 50, 60, 100, 120, 420};
        properties.set("NumberOfMarkers", 7);
        for (int i = 0; i < 7; ++i) {
            properties.set("Marker" + juce::String(i) + "_ProportionalPosition", FrequencyToNormalised(marks[i]));
            properties.set("Marker" + juce::String(i) + "_Text", juce::String(marks[i]));
        }
        return;
    }
    Soup::IParameter* frequency = GetListener()->GetParameterDefs()->GetParameter(kDeBuzzerFrequency);
    const double ends[] = {rangeLow_, (rangeLow_ + rangeHigh_) / 2.0, rangeHigh_};
    properties.set("NumberOfMarkers", 3);
    for (int i = 0; i < 3; ++i) {
        const double hz = frequency->FromNormalised(static_cast<float>(ends[i]), false);
        properties.set("Marker" + juce::String(i) + "_ProportionalPosition", 0.5 * i);
        properties.set("Marker" + juce::String(i) + "_Text",
                       FrequencyText(hz).retainCharacters("0123456789."));
    }
}

void DeBuzzer_GUI::UpdateControlsForParameter(int index, float normalisedValue, const juce::String& text)
{
    if (index == kDeBuzzerToneOn)
        toneLevelValue.setVisible(normalisedValue >= 0.5f);
    if (index == kDeBuzzerMode) {
        trackButton.setToggleState(normalisedValue < 0.5f, juce::dontSendNotification);
        freezeButton.setToggleState(normalisedValue >= 0.5f, juce::dontSendNotification);
        return;
    }
    QVT_GUI::UpdateControlsForParameter(index, normalisedValue, text);
    if (index != kDeBuzzerFineAdjust || fineAdjustButton.getToggleState() == fineAdjust_)
        return;
    fineAdjust_ = fineAdjustButton.getToggleState();
    if (fineAdjust_) {
        const double e = frequencyKnob.getValue();
        const double h = ((1.0 - e) * 0.5 + 0.5) * 0.02;
        double lo = e - h, hi = e + h;
        if (lo < 0.0) {
            hi -= lo;
            lo = 0.0;
        } else if (hi > 1.0) {
            lo -= hi - 1.0;
            hi = 1.0;
        }
        rangeLow_ = lo;
        rangeHigh_ = hi;
    } else {
        rangeLow_ = 0.0;
        rangeHigh_ = 1.0;
    }
    const double value = frequencyKnob.getValue();
    frequencyKnob.setRange(rangeLow_, rangeHigh_, 0.0);
    frequencyKnob.setValue(value, juce::dontSendNotification);
    frequencyKnob.getProperties().set("IsFineAdjustMode", fineAdjust_);
    SetMarkers();
    frequencyKnob.repaint();
}

void DeBuzzer_GUI::TakeReadout()
{
    float confidence, detected;
    {
        const juce::ScopedLock lock(readoutLock_);
        if (!newReadout_)
            return;
        newReadout_ = false;
        confidence = readoutConfidence_;
        detected = readoutFrequency_;
    }
    Soup::IParameter* frequency = GetListener()->GetParameterDefs()->GetParameter(kDeBuzzerFrequency);
    const double set = frequency->FromNormalised(static_cast<float>(frequencyKnob.getValue()), false);
    const double d = std::min(std::fabs(detected - set), 0.1 * set);
    const float before = lockMeter.GetDrawnValue();
    lockMeter.SetLevel(static_cast<float>((1.0 - d / (0.1 * set)) * confidence));
    if (lockMeter.Tick())
        lockMeter.repaint();
    const float shown = lockMeter.GetDrawnValue();
    bool changed = false;
    if ((shown >= 1.0f) != (before >= 1.0f)) {
        frequencyKnob.setColour(kLockMeterColour, shown >= 1.0f ? kLocked : kUnlocked);
        changed = true;
    }
    if ((shown > 0.0f) != showDetected_) {
        showDetected_ = shown > 0.0f;
        changed = true;
    }
    double p = FrequencyToNormalised(detected);
    if (fineAdjust_)
        p = (p - rangeLow_) / (rangeHigh_ - rangeLow_);
    auto& properties = frequencyKnob.getProperties();
    properties.set("ShouldDrawDetectedFrequencyMarker", showDetected_ && p >= 0.0 && p <= 1.0);
    properties.set("DetectedFrequencyProportional", p);
    properties.set("DetectedFrequencyText", FrequencyText(detected));
    (void)changed;
    frequencyKnob.repaint();
}

void DeBuzzer_GUI::BuildControls()
{
    juce::Component* order[] = {&trackButton,      &freezeButton,      &effectInButton,  &fineAdjustButton,
                                &toneButton,       &sensitivityKnob,   &attenuationKnob, &frequencyKnob,
                                &sensitivityValue, &attenuationValue,  &frequencyValue,  &toneLevelValue,
                                &inputMeters,      &outputMeters,      &inputTrimValue,  &outputTrimValue,
                                &lockMeter};
    for (auto* child : order)
        addAndMakeVisible(child);
}

void DeBuzzer_GUI::AddExtraMenuItems()
{
    const int stored = GetGuiPreferenceInt("DefaultFrequencyHz", 50);
    Menu().addSeparator();
    Menu().addItem(kMenuDefault50, "Default to 50Hz", true, stored == 50);
    Menu().addItem(kMenuDefault60, "Default to 60Hz", true, stored == 60);
    Menu().addSeparator();
}

void DeBuzzer_GUI::HandleExtraMenuResult(int result)
{
    if (result == kMenuDefault50)
        SetGuiPreference("DefaultFrequencyHz", 50);
    else if (result == kMenuDefault60)
        SetGuiPreference("DefaultFrequencyHz", 60);
}

void DeBuzzer_GUI::SetClipLightHoldTime(int ms)
{
    inputMeters.SetClipLightHoldTime(ms);
    outputMeters.SetClipLightHoldTime(ms);
}

void DeBuzzer_GUI::buttonClicked(juce::Button* button)
{
    if (button != &trackButton && button != &freezeButton) {
        QVT_GUI::buttonClicked(button);
        return;
    }
    IGruelGUIListener* listener = GruelListener();
    if (!listener)
        return;
    if (juce::ModifierKeys::getCurrentModifiers().isCtrlDown())
        listener->ResetParameterToDefault(kDeBuzzerMode);
    else
        listener->SetParameterNormalised(kDeBuzzerMode, button == &trackButton ? 0.0f : 1.0f);
}

DeBuzzer_AudioProcessorEditor::DeBuzzer_AudioProcessorEditor(GruelAudioProcessor& processor)
    : GruelAudioProcessorEditor(processor, [](IGruelGUIListener* listener) { return new DeBuzzer_GUI(listener); })
{
}

void DeBuzzer_AudioProcessorEditor::ResetParameterToDefault(int index)
{
    if (index != kDeBuzzerFrequency) {
        GruelAudioProcessorEditor::ResetParameterToDefault(index);
        return;
    }
    Soup::IParameter* frequency = GetParameterDefs()->GetParameter(kDeBuzzerFrequency);
    const double fallback = frequency->GetValue();
    const double hz = GetGuiPreferenceDouble("DefaultFrequencyHz", fallback);
    IGruelGUIListener& self = *this;
    self.SetParameterNormalised(kDeBuzzerFrequency, frequency->ToNormalised(static_cast<float>(hz), false));
}
