#include "eqreverb/gui/ReverbEditor.h"

#include "builtin/gui/GuiPreferences.h"
#include "eqreverb/ReverbDefs.h"
#include "builtin/gui/EffectArtwork.h"
#include "builtin/gui/MeterLook.h"
#include "eqreverb/gui/ReverbPresetMenu.h"

namespace {

constexpr const char* kLockKey = "IsReverbWetDryLocked";

std::vector<EffectArtwork::Caption> Captions()
{
    return {
        {"IN", {20, 52, 40, 14}},         {"OUT", {440, 52, 40, 14}},       {"BANK", {76, 52, 162, 14}},
        {"PRESET", {261, 52, 162, 14}},   {"WIDTH", {125, 134, 69, 14}},
        {"DAMP", {125, 258, 69, 14}},     {"TRIM", {426, 258, 69, 14}},     {"LOCK", {354, 220, 52, 14}},
        // The slider columns, between their value labels and their tracks.
        {"PRE-DELAY", {74, 166, 59, 14}}, {"SIZE", {194, 166, 59, 14}},     {"DECAY", {254, 166, 59, 14}},
        {"WET/DRY", {314, 166, 59, 14}},
    };
}

std::vector<juce::Rectangle<int>> Slots()
{
    std::vector<juce::Rectangle<int>> slots;
    for (int x : {86, 206, 266, 326})
        slots.push_back({x + 15, 182, 5, 158});
    return slots;
}

} // namespace

ReverbLookAndFeel::ReverbLookAndFeel()
    : background_(EffectArtwork::Panel(501, 356, "Kavlen Reverb", Captions(), Slots())),
      about_(EffectArtwork::AboutPicture(484, 338, "Kavlen Reverb")),
      meterOff_(EffectArtwork::MeterBar(11, 151, false, juce::Colour(0xff20c060), juce::Colour(0xfff0e040))),
      meterOn_(EffectArtwork::MeterBar(11, 151, true, juce::Colour(0xff20c060), juce::Colour(0xfff0e040)))
{
}

ReverbLookAndFeel& ReverbLookAndFeel::Get()
{
    static ReverbLookAndFeel look;
    return look;
}

void ReverbLookAndFeel::setupIOMeter(int, IODrawableMeter& meter)
{
    meter.setSize(meterOff_.getWidth(), meterOff_.getHeight());
}

void ReverbLookAndFeel::drawIOMeter(juce::Graphics& g, int, float proportion, bool, IODrawableMeter&)
{
    DrawSplitMeterImages(g, meterOff_, meterOn_, proportion);
}

void ReverbLookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    if (dynamic_cast<QVTLabel*>(&label)) {
        QVTLookAndFeel::drawLabel(g, label);
        return;
    }
    g.fillAll(juce::Colour(0xff000000));
    const juce::Font font = getLabelFont(label);
    g.setColour(juce::Colour(0xffffffff));
    g.setFont(font);
    const int lines = std::max(1, static_cast<int>(static_cast<float>(label.getHeight()) / font.getHeight()));
    g.drawFittedText(label.getText(), label.getLocalBounds(), juce::Justification::centred, lines,
                     label.getMinimumHorizontalScale());
}

Reverb_GUI::Reverb_GUI(IGruelGUIListener* listener, PresetManager& presets)
    : QVT_GUI(&ReverbLookAndFeel::Get(), listener), presets_(presets)
{
    const std::tuple<int, QVTLabel*, juce::Component*> bindings[] = {
        {kReverbPreDelay, &preDelayLabel, &preDelay}, {kReverbWidth, &widthLabel, &width},
        {kReverbDamp, &dampLabel, &damp},             {kReverbSize, &sizeLabel, &size},
        {kReverbDecay, &decayLabel, &decay},          {kReverbWetDry, &wetDryLabel, &wetDry},
        {kReverbOutputTrim, &outputTrimLabel, &outputTrim},
    };
    for (const auto& [index, label, control] : bindings) {
        RegisterControlTree(index, label, true);
        RegisterControl(index, control);
        static_cast<juce::Slider*>(control)->addListener(label);
    }
    RegisterControl(kReverbMasterEnable, &masterEnable);
    wetDryLock.setToggleState(GetGuiPreferenceBool(kLockKey), juce::dontSendNotification);
    for (auto* button : {&wetDryLock, &previousBank, &nextBank, &previousPreset, &nextPreset, &presetMenu})
        button->addListener(this);
    masterEnable.setButtonText("ON");
    for (auto* back : {&previousBank, &previousPreset})
        back->setButtonText("<");
    for (auto* forward : {&nextBank, &nextPreset})
        forward->setButtonText(">");
    presetMenu.setButtonText("...");
    ShowNames();
    presets_.AddListener(this);
    bankName.addMouseListener(this, false);
    presetName.addMouseListener(this, false);
}

Reverb_GUI::~Reverb_GUI()
{
    presets_.RemoveListener(this);
    bankName.removeMouseListener(this);
    presetName.removeMouseListener(this);
}

void Reverb_GUI::ShowNames()
{
    ReverbPresetBank& bank = presets_.GetCurrentBank();
    bankName.setText(juce::String::fromUTF8(bank.GetName().c_str()), juce::dontSendNotification);
    presetName.setText(juce::String::fromUTF8(bank.GetCurrentPreset().name.c_str()), juce::dontSendNotification);
}

void Reverb_GUI::PresetChanged(const ReverbPresetBank& bank, const ReverbFactoryPreset& preset)
{
    bankName.setText(juce::String::fromUTF8(bank.GetName().c_str()), juce::dontSendNotification);
    presetName.setText(juce::String::fromUTF8(preset.name.c_str()), juce::dontSendNotification);
}

void Reverb_GUI::mouseDown(const juce::MouseEvent& e)
{
    // Presses on a label's children (an open text editor) open nothing.
    if (e.originalComponent == &bankName)
        ShowReverbPresetMenu(presets_, ReverbMenuKind::Banks, this);
    else if (e.originalComponent == &presetName)
        ShowReverbPresetMenu(presets_, ReverbMenuKind::Presets, this);
    else
        QVT_GUI::mouseDown(e);
}

void Reverb_GUI::resized()
{
    inputMeters.setTopLeftPosition(20, 68);
    outputMeters.setTopLeftPosition(440, 68);
    bankName.setBounds(76, 69, 162, 24);
    presetName.setBounds(261, 69, 162, 24);
    previousBank.setTopLeftPosition(69, 92);
    nextBank.setTopLeftPosition(205, 92);
    previousPreset.setTopLeftPosition(254, 92);
    presetMenu.setTopLeftPosition(318, 92);
    nextPreset.setTopLeftPosition(390, 92);
    preDelayLabel.setTopLeftPosition(75, 148);
    preDelay.setBounds(86, 173, 35, 176);
    widthLabel.setTopLeftPosition(135, 148);
    width.setTopLeftPosition(128, 162);
    sizeLabel.setTopLeftPosition(195, 148);
    size.setBounds(206, 173, 35, 176);
    decayLabel.setTopLeftPosition(255, 148);
    decay.setBounds(266, 173, 35, 176);
    wetDryLabel.setTopLeftPosition(315, 148);
    wetDry.setBounds(326, 173, 35, 176);
    wetDryLock.setTopLeftPosition(354, 233);
    dampLabel.setTopLeftPosition(135, 272);
    damp.setTopLeftPosition(128, 286);
    outputTrimLabel.setTopLeftPosition(436, 272);
    outputTrim.setTopLeftPosition(429, 286);
    masterEnable.setTopLeftPosition(379, 302);
    for (QVTSlider* slider : {&preDelay, &size, &decay, &wetDry})
        slider->SetBaseDragDistance(144);
}

void Reverb_GUI::BuildControls()
{
    juce::Component* order[] = {
        &preDelay,     &preDelayLabel,  &width,        &widthLabel,      &dampLabel,  &damp,
        &size,         &sizeLabel,      &decay,        &decayLabel,      &wetDry,     &wetDryLabel,
        &previousBank, &nextBank,       &previousPreset, &nextPreset,    &presetMenu, &outputTrim,
        &outputTrimLabel, &wetDryLock,  &masterEnable, &inputMeters,     &outputMeters, &bankName,
        &presetName,
    };
    for (auto* child : order)
        addAndMakeVisible(child);
}

void Reverb_GUI::SetNumChannels(int channels)
{
    channelCount = channels;
    for (auto* group : {&inputMeters, &outputMeters}) {
        group->SetNumMeterChannels(channels);
        AdoptMeterLook(*group, ReverbLookAndFeel::Get());
    }
}

void Reverb_GUI::ResetMeters()
{
    for (auto* group : {&inputMeters, &outputMeters}) {
        group->ResetClipLights();
        for (int i = 0; i < group->GetNumChannels(); ++i)
            group->GetMeter(i)->Reset();
    }
}

void Reverb_GUI::UpdateMeters(const float* values)
{
    if (!values)
        return;
    if (channelCount >= 1) {
        inputMeters.SetChannelLevel(0, values[0]);
        outputMeters.SetChannelLevel(0, values[2]);
    }
    if (channelCount >= 2) {
        inputMeters.SetChannelLevel(1, values[1]);
        outputMeters.SetChannelLevel(1, values[3]);
    }
}

void Reverb_GUI::OnGuiPreferencesChanged()
{
    wetDryLock.setToggleState(GetGuiPreferenceBool(kLockKey), juce::dontSendNotification);
}

void Reverb_GUI::SetClipLightHoldTime(int ms)
{
    inputMeters.SetClipLightHoldTime(ms);
    outputMeters.SetClipLightHoldTime(ms);
}

void Reverb_GUI::buttonClicked(juce::Button* button)
{
    if (button == &wetDryLock) {
        SetGuiPreference(kLockKey, wetDryLock.getToggleState());
        return;
    }
    const bool bar = button == &previousBank || button == &nextBank || button == &previousPreset ||
                     button == &nextPreset || button == &presetMenu;
    if (!bar) {
        QVT_GUI::buttonClicked(button);
        return;
    }
    button->setToggleState(false, juce::dontSendNotification);
    if (button == &previousBank)
        presets_.PreviousBank();
    else if (button == &nextBank)
        presets_.NextBank();
    else if (button == &previousPreset)
        presets_.GetCurrentBank().PreviousPreset();
    else if (button == &nextPreset)
        presets_.GetCurrentBank().NextPreset();
    else {
        ShowReverbPresetMenu(presets_, ReverbMenuKind::BanksAndPresets, this);
        return;
    }
    ShowNames();
}

Reverb_AudioProcessorEditor::Reverb_AudioProcessorEditor(GruelAudioProcessor& processor, PresetManager& presets)
    : GruelAudioProcessorEditor(processor,
                                [&presets](IGruelGUIListener* listener) { return new Reverb_GUI(listener, presets); })
{
}
