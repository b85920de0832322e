#include "eqreverb/gui/EQEditor.h"

#include "builtin/ParameterDefs.h"
#include "eqreverb/EQDefs.h"
#include "builtin/gui/EffectArtwork.h"
#include "builtin/gui/MeterLook.h"

#include <cmath>

namespace {

constexpr int kLowCutElement = 3, kHighCutElement = 4;

bool InBankA(int index)
{
    return (index >= 1 && index <= 7) || (index >= 10 && index <= 15) || (index >= 20 && index <= 23) ||
           (index >= 28 && index <= 33);
}

bool InBankB(int index)
{
    return index > 33 && InBankA(index - 33);
}

// Element and setting kind of a bank-A parameter the graph shows; false for others.
bool GraphSetting(int k, int& element, int& kind)
{
    struct Row {
        int k, element, kind;
    };
    static constexpr Row kRows[] = {
        {1, kLowCutElement, kEQKindIn},   {2, kLowCutElement, kEQKindSlope},  {3, kLowCutElement, kEQKindFreq},
        {4, kHighCutElement, kEQKindIn},  {5, kHighCutElement, kEQKindSlope}, {6, kHighCutElement, kEQKindFreq},
        {10, 0, kEQKindIn},               {11, 0, kEQKindShelf},              {12, 0, kEQKindFreq},
        {13, 0, kEQKindQ},                {14, 0, kEQKindOvershoot},          {15, 0, kEQKindGain},
        {20, 1, kEQKindIn},               {21, 1, kEQKindFreq},               {22, 1, kEQKindQ},
        {23, 1, kEQKindGain},             {28, 2, kEQKindIn},                 {29, 2, kEQKindShelf},
        {30, 2, kEQKindFreq},             {31, 2, kEQKindQ},                  {32, 2, kEQKindOvershoot},
        {33, 2, kEQKindGain},
    };
    for (const Row& r : kRows)
        if (r.k == k) {
            element = r.element;
            kind = r.kind;
            return true;
        }
    return false;
}

std::vector<EffectArtwork::Caption> Captions()
{
    return {
        {"IN", {18, 164, 44, 14}},          {"OUT", {439, 164, 44, 14}},         {"LOW CUT", {76, 178, 80, 14}},
        {"HIGH CUT", {325, 178, 110, 14}},  {"MID", {183, 163, 138, 14}},        {"LOW", {73, 298, 138, 14}},
        {"HIGH", {293, 298, 138, 14}},      {"INPUT", {11, 348, 63, 14}},        {"OUTPUT", {431, 348, 63, 14}},
    };
}

} // namespace

EQLookAndFeel::EQLookAndFeel()
    : background_(EffectArtwork::Panel(505, 445, "Kavlen EQ", Captions(), {{17, 49, 470, 109}})),
      about_(EffectArtwork::AboutPicture(489, 426, "Kavlen EQ")),
      meterOff_(EffectArtwork::MeterBar(11, 156, false, juce::Colour(0xff20c060), juce::Colour(0xfff0e040))),
      meterOn_(EffectArtwork::MeterBar(11, 156, true, juce::Colour(0xff20c060), juce::Colour(0xfff0e040)))
{
}

EQLookAndFeel& EQLookAndFeel::Get()
{
    static EQLookAndFeel look;
    return look;
}

void EQLookAndFeel::setupIOMeter(int, IODrawableMeter& meter)
{
    meter.setSize(meterOff_.getWidth(), meterOff_.getHeight());
}

void EQLookAndFeel::drawIOMeter(juce::Graphics& g, int, float proportion, bool, IODrawableMeter&)
{
    DrawSplitMeterImages(g, meterOff_, meterOn_, proportion);
}

EQ_GUI::EQ_GUI(IGruelGUIListener* listener) : QVT_GUI(&EQLookAndFeel::Get(), listener)
{
    controls_ = {
        {&inputGain, kEQInputGain, 0, 0},           {&inputGainLabel, kEQInputGain, 0, 0},
        {&outputGain, kEQOutputGain, 0, 0},         {&outputGainLabel, kEQOutputGain, 0, 0},
        {&lowCutIn, kEQLowCutIn, 0, 0},             {&lowCutSlope, kEQLowCutSlope, 0, kEQLowCutIn},
        {&lowCutFrequency, kEQLowCutFrequency, 0, kEQLowCutIn}, {&lowCutFrequencyLabel, kEQLowCutFrequency, 0, kEQLowCutIn},
        {&highCutIn, kEQHighCutIn, 0, 0},           {&highCutSlope, kEQHighCutSlope, 0, kEQHighCutIn},
        {&highCutFrequency, kEQHighCutFrequency, 0, kEQHighCutIn},
        {&highCutFrequencyLabel, kEQHighCutFrequency, 0, kEQHighCutIn},
        {&lfIn, kEQLowIn, 0, 0},                    {&lfShelf, kEQLowShelf, 0, kEQLowIn},
        {&lfFrequency, kEQLowFrequency, 0, kEQLowIn}, {&lfFrequencyLabel, kEQLowFrequency, 0, kEQLowIn},
        {&lfGain, kEQLowGain, 0, kEQLowIn},         {&lfGainLabel, kEQLowGain, 0, kEQLowIn},
        {&lfQ, kEQLowQ, kEQLowOvershoot, kEQLowIn}, {&lfQLabel, kEQLowQ, kEQLowOvershoot, kEQLowIn},
        {&mfIn, kEQMidIn, 0, 0},                    {&mfFrequency, kEQMidFrequency, 0, kEQMidIn},
        {&mfFrequencyLabel, kEQMidFrequency, 0, kEQMidIn}, {&mfGain, kEQMidGain, 0, kEQMidIn},
        {&mfGainLabel, kEQMidGain, 0, kEQMidIn},    {&mfQ, kEQMidQ, 0, kEQMidIn},
        {&mfQLabel, kEQMidQ, 0, kEQMidIn},          {&hfIn, kEQHighIn, 0, 0},
        {&hfShelf, kEQHighShelf, 0, kEQHighIn},     {&hfFrequency, kEQHighFrequency, 0, kEQHighIn},
        {&hfFrequencyLabel, kEQHighFrequency, 0, kEQHighIn}, {&hfGain, kEQHighGain, 0, kEQHighIn},
        {&hfGainLabel, kEQHighGain, 0, kEQHighIn},  {&hfQ, kEQHighQ, kEQHighOvershoot, kEQHighIn},
        {&hfQLabel, kEQHighQ, kEQHighOvershoot, kEQHighIn},
    };
    bankA.setToggleState(true, juce::dontSendNotification);
    RegisterControl(kEQBankSelect, &bankA);
    RegisterControl(kEQBankSelect, &bankB);
    // Each value label follows its knob.
    const std::pair<QVTRotary*, QVTLabel*> pairs[] = {
        {&inputGain, &inputGainLabel}, {&outputGain, &outputGainLabel}, {&lowCutFrequency, &lowCutFrequencyLabel},
        {&highCutFrequency, &highCutFrequencyLabel}, {&lfFrequency, &lfFrequencyLabel}, {&lfGain, &lfGainLabel},
        {&lfQ, &lfQLabel}, {&mfFrequency, &mfFrequencyLabel}, {&mfGain, &mfGainLabel}, {&mfQ, &mfQLabel},
        {&hfFrequency, &hfFrequencyLabel}, {&hfGain, &hfGainLabel}, {&hfQ, &hfQLabel},
    };
    for (const auto& [knob, label] : pairs)
        knob->addListener(label);
    bankA.setButtonText("A");
    bankB.setButtonText("B");
    for (auto* in : {&lowCutIn, &highCutIn, &lfIn, &mfIn, &hfIn})
        in->setButtonText("IN");
    lowCutSlope.setButtonText("6dB");
    highCutSlope.setButtonText("6dB");
    BindAll();
}

EQ_GUI::~EQ_GUI()
{
    graph.stopTimer();
}

const EQ_GUI::BankControl* EQ_GUI::Find(const juce::Component* control) const
{
    for (const auto& c : controls_)
        if (c.control == control || (dynamic_cast<const QVTLabel*>(c.control) &&
                                     &const_cast<QVTLabel*>(static_cast<const QVTLabel*>(c.control))->GetSlider() == control))
            return &c;
    return nullptr;
}

bool EQ_GUI::Shelving(const BankControl& c) const
{
    if (c.shelfParameter == kEQLowOvershoot)
        return lfShelf.getToggleState();
    if (c.shelfParameter == kEQHighOvershoot)
        return hfShelf.getToggleState();
    return false;
}

int EQ_GUI::BankAParameterFor(const juce::Component* control) const
{
    const BankControl* c = Find(control);
    if (!c)
        return -1;
    return Shelving(*c) ? c->shelfParameter : c->parameter;
}

void EQ_GUI::Bind(const BankControl& c)
{
    const int index = Shown(Shelving(c) ? c.shelfParameter : c.parameter);
    if (dynamic_cast<QVTLabel*>(c.control))
        RegisterControlTree(index, c.control, true);
    else
        RegisterControl(index, c.control);
}

void EQ_GUI::BindAll()
{
    for (const auto& c : controls_)
        Bind(c);
}

void EQ_GUI::UnbindAll()
{
    for (const auto& c : controls_)
        UnregisterControl(c.control);
}

void EQ_GUI::Rebind(juce::Component& knob, juce::Component& label)
{
    UnregisterControl(&knob);
    UnregisterControl(&label);
    for (auto* control : {&knob, &label})
        if (const BankControl* c = Find(control))
            Bind(*c);
    if (const BankControl* c = Find(&knob))
        Editor().RequestControlUpdate(Shown(Shelving(*c) ? c->shelfParameter : c->parameter));
}

void EQ_GUI::resized()
{
    struct Place {
        juce::Component* c;
        int x, y;
    };
    const Place places[] = {
        {&graph, 19, 51},           {&inputMeters, 22, 179},       {&outputMeters, 443, 179},
        {&bankA, 227, 328},         {&bankB, 227, 378},            {&inputGain, 11, 363},
        {&inputGainLabel, 18, 411}, {&outputGain, 431, 363},       {&outputGainLabel, 438, 411},
        {&lowCutIn, 80, 243},       {&lowCutSlope, 80, 193},       {&lowCutFrequency, 117, 228},
        {&lowCutFrequencyLabel, 124, 276}, {&highCutIn, 383, 243}, {&highCutSlope, 383, 193},
        {&highCutFrequency, 325, 228}, {&highCutFrequencyLabel, 332, 276}, {&lfIn, 75, 378},
        {&lfShelf, 168, 378},       {&lfFrequency, 73, 313},       {&lfFrequencyLabel, 80, 361},
        {&lfGain, 111, 363},        {&lfGainLabel, 118, 411},      {&lfQ, 148, 313},
        {&lfQLabel, 155, 361},      {&mfIn, 278, 243},             {&mfFrequency, 183, 178},
        {&mfFrequencyLabel, 190, 226}, {&mfGain, 221, 228},        {&mfGainLabel, 228, 276},
        {&mfQ, 258, 178},           {&mfQLabel, 265, 226},         {&hfIn, 295, 378},
        {&hfShelf, 388, 378},       {&hfFrequency, 293, 313},      {&hfFrequencyLabel, 300, 361},
        {&hfGain, 331, 363},        {&hfGainLabel, 338, 411},      {&hfQ, 368, 313},
        {&hfQLabel, 375, 361},
    };
    graph.setSize(466, 105);
    for (const auto& p : places)
        p.c->setTopLeftPosition(p.x, p.y);
}

void EQ_GUI::BuildControls()
{
    for (juce::Component* c : {static_cast<juce::Component*>(&bankA), static_cast<juce::Component*>(&bankB),
                               static_cast<juce::Component*>(&inputMeters), static_cast<juce::Component*>(&outputMeters),
                               static_cast<juce::Component*>(&graph)})
        addAndMakeVisible(c);
    for (const auto& c : controls_)
        addAndMakeVisible(c.control);
}

void EQ_GUI::Initialise()
{
    QVT_GUI::Initialise();
    auto& editor = Editor();
    const auto range = [&editor](int index) {
        const auto a = static_cast<float>(editor.ConvertToUnits(index, 0.0));
        const auto b = static_cast<float>(editor.ConvertToUnits(index, 1.0));
        return juce::Range<float>(std::min(a, b), std::max(a, b));
    };
    graph.AddSection(0, 5, juce::Colour(0xff235eb6), this, range(kEQLowFrequency), range(kEQLowGain), 2.82842712449238, -2.0);
    graph.AddSection(1, 2, juce::Colour(0xffed1c24), this, range(kEQMidFrequency), range(kEQMidGain), 8.0, -2.0);
    graph.AddSection(2, 6, juce::Colour(0xffcfd073), this, range(kEQHighFrequency), range(kEQHighGain), 25.6, -2.0);
    const double highPassScales[3] = {8.0, 2.0, 2.0}, lowPassScales[3] = {2.0, 2.0, 2.0}, feedback[3] = {-2.0, -2.0, -2.0};
    graph.AddFilter(kLowCutElement, 0, juce::Colour(0xff808080), this, range(kEQLowCutFrequency), highPassScales, feedback);
    graph.AddFilter(kHighCutElement, 1, juce::Colour(0xffffffff), this, range(kEQHighCutFrequency), lowPassScales, feedback);
    graph.SetSectionQModes();
    graph.startTimer(16);
}

void EQ_GUI::SetNumChannels(int channels)
{
    channelCount = channels;
    for (auto* group : {&inputMeters, &outputMeters}) {
        group->SetNumMeterChannels(channels);
        AdoptMeterLook(*group, EQLookAndFeel::Get());
    }
}

void EQ_GUI::ResetMeters()
{
    for (auto* group : {&inputMeters, &outputMeters}) {
        group->ResetClipLights();
        for (int i = 0; i < group->GetNumChannels(); ++i)
            group->GetMeter(i)->Reset();
    }
}

void EQ_GUI::UpdateMeters(const float* values)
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

void EQ_GUI::SetClipLightHoldTime(int ms)
{
    inputMeters.SetClipLightHoldTime(ms);
    outputMeters.SetClipLightHoldTime(ms);
}

void EQ_GUI::UpdateControlsForParameter(int index, float normalised, const juce::String& text)
{
    const bool shown = BankAShown() ? !InBankB(index) : !InBankA(index);
    const int k = InBankB(index) ? index - 33 : index;
    if (index == kEQBankSelect) {
        UnbindAll();
        bankA.setToggleState(normalised < 0.5f, juce::dontSendNotification);
        bankB.setToggleState(normalised >= 0.5f, juce::dontSendNotification);
        BindAll();
        for (const auto& c : controls_)
            Editor().RequestControlUpdate(Shown(Shelving(c) ? c.shelfParameter : c.parameter));
        // The graph shows the whole bank, Q and overshoot alike.
        for (int a : {kEQLowQ, kEQLowOvershoot, kEQHighQ, kEQHighOvershoot})
            Editor().RequestControlUpdate(Shown(a));
    } else if ((k == kEQLowCutSlope || k == kEQHighCutSlope) && shown) {
        auto& button = k == kEQLowCutSlope ? lowCutSlope : highCutSlope;
        // The display text may carry its unit already; the caption is the number and "dB".
        button.setButtonText(text.upToFirstOccurrenceOf(" ", false, false) + "dB");
        button.setToggleState(false, juce::dontSendNotification);
        slopeSteps_[k == kEQLowCutSlope ? 0 : 1] =
            juce::jlimit(1, 6, static_cast<int>(std::lround(Editor().ConvertToUnits(index, normalised))));
    } else if ((k == kEQLowShelf || k == kEQHighShelf) && shown) {
        const bool low = k == kEQLowShelf;
        auto& shelfButton = low ? lfShelf : hfShelf;
        auto& knob = low ? lfQ : hfQ;
        auto& label = low ? lfQLabel : hfQLabel;
        const bool shelving = normalised >= 0.5f;
        // A click has already toggled the button: rebind whatever its state was.
        shelfButton.setToggleState(shelving, juce::dontSendNotification);
        knob.getProperties().set("GlowDirection", shelving ? 0 : 3);
        Rebind(knob, label);
        knob.repaint();
    } else if (index != kEQLowCutSlope && index != kEQHighCutSlope && index != kEQLowCutSlope + 33 &&
               index != kEQHighCutSlope + 33) {
        QVT_GUI::UpdateControlsForParameter(index, normalised, text);
    }
    if (shown)
        UpdateGraph(index, normalised);
}

void EQ_GUI::UpdateGraph(int index, float normalised)
{
    const int k = InBankB(index) ? index - 33 : index;
    int element = 0, kind = 0;
    if (GraphSetting(k, element, kind))
        graph.SetElementSettingIfNotPressed(element, kind, static_cast<float>(Editor().ConvertToUnits(index, normalised)));
}

int EQ_GUI::ParameterForNode(int element, int kind) const
{
    for (int k = 1; k <= 33; ++k) {
        int e = 0, t = 0;
        if (GraphSetting(k, e, t) && e == element && t == kind && t != kEQKindShelf)
            return Shown(k);
    }
    return -1;
}

void EQ_GUI::NodeChangeBegins(int element, int kind)
{
    if (const int index = ParameterForNode(element, kind); index >= 0)
        Editor().BeginParameterChangeGesture(index);
}

void EQ_GUI::NodeValueChanged(int element, int kind, float value)
{
    if (const int index = ParameterForNode(element, kind); index >= 0)
        Editor().SetParameterFromUnits(index, value);
}

void EQ_GUI::NodeChangeEnds(int element, int kind)
{
    if (const int index = ParameterForNode(element, kind); index >= 0)
        Editor().EndParameterChangeGesture(index);
}

void EQ_GUI::SwitchIn(int bankAIn)
{
    if (bankAIn > 0)
        Editor().SetParameterNormalised(Shown(bankAIn), 1.0f);
}

void EQ_GUI::sliderValueChanged(juce::Slider* slider)
{
    QVT_GUI::sliderValueChanged(slider);
    if (const BankControl* c = Find(slider))
        SwitchIn(c->inParameter);
}

void EQ_GUI::buttonClicked(juce::Button* button)
{
    const bool reset = juce::ModifierKeys::currentModifiers.isCommandDown();
    if (button == &bankA || button == &bankB) {
        if (reset)
            Editor().ResetParameterToDefault(kEQBankSelect);
        else
            Editor().SetParameterNormalised(kEQBankSelect, button == &bankA ? 0.0f : 1.0f);
        return;
    }
    if (button == &lowCutSlope || button == &highCutSlope) {
        const bool low = button == &lowCutSlope;
        button->setToggleState(false, juce::dontSendNotification);
        const int slope = Shown(low ? kEQLowCutSlope : kEQHighCutSlope);
        if (reset) {
            Editor().ResetParameterToDefault(slope);
            return;
        }
        const int next = slopeSteps_[low ? 0 : 1] % 6 + 1;
        Editor().SetParameterFromUnits(slope, static_cast<float>(next));
        SwitchIn(low ? kEQLowCutIn : kEQHighCutIn);
        return;
    }
    QVT_GUI::buttonClicked(button);
    if (button == &lfShelf)
        SwitchIn(kEQLowIn);
    else if (button == &hfShelf)
        SwitchIn(kEQHighIn);
}

EQ_AudioProcessorEditor::EQ_AudioProcessorEditor(GruelAudioProcessor& processor)
    : GruelAudioProcessorEditor(processor, [](IGruelGUIListener* listener) { return new EQ_GUI(listener); })
{
}
