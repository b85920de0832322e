// The EQ's editor: bank buttons, meters, the response graph and one set of
// knobs and buttons rebound to whichever bank is heard.
#pragma once

#include "builtin/gui/GruelAudioProcessorEditor.h"
#include "builtin/gui/Meters.h"
#include "builtin/gui/QVTControls.h"
#include "builtin/gui/QVTLookAndFeel.h"
#include "builtin/gui/QVT_GUI.h"
#include "eqreverb/gui/EQGraph.h"

#include <vector>

class EQLookAndFeel : public QVTLookAndFeel {
public:
    EQLookAndFeel();
    static EQLookAndFeel& Get();
    juce::Image GetBackgroundImage() override { return background_; }
    juce::Image GetAboutLogoImage() override { return about_; }
    void setupIOMeter(int kind, IODrawableMeter& meter) override;
    void drawIOMeter(juce::Graphics& g, int kind, float proportion, bool usesScale, IODrawableMeter& meter) override;

private:
    juce::Image background_, about_, meterOff_, meterOn_;
};

class EQ_GUI : public QVT_GUI, public EQNodeListener {
public:
    explicit EQ_GUI(IGruelGUIListener* listener);
    ~EQ_GUI() override;

    void resized() override;
    void SetNumChannels(int channels) override;
    void ResetMeters() override;
    void UpdateMeters(const float* values) override;
    void Initialise() override;
    void UpdateControlsForParameter(int index, float normalised, const juce::String& text) override;
    int GetNumMeterValues() override { return 4; }
    juce::String GetPluginName() override { return "Kavlen EQ"; }
    void BuildControls() override;
    juce::Rectangle<int> GetMenuHotArea() override { return {14, 13, 68, 21}; }
    void SetClipLightHoldTime(int ms) override;

    void NodeChangeBegins(int element, int kind) override;
    void NodeValueChanged(int element, int kind, float value) override;
    void NodeChangeEnds(int element, int kind) override;

    void sliderValueChanged(juce::Slider* slider) override;
    void buttonClicked(juce::Button* button) override;

    bool BankAShown() const { return bankA.getToggleState(); }
    // The shown bank's parameter for a graph element's setting; -1 for none.
    int ParameterForNode(int element, int kind) const;
    // The bank-A parameter a bank-dependent control edits now; -1 when it is not one.
    int BankAParameterFor(const juce::Component* control) const;
    int SlopeStep(int button) const { return slopeSteps_[button]; }

    QVTToggleButton bankA{10}, bankB{11};
    QVTIOMeterGroup inputMeters{0x200001}, outputMeters{0x200002};
    QVTRotary inputGain{3, 2}, outputGain{3, 1};
    QVTLabel inputGainLabel{0}, outputGainLabel{0};
    QVTToggleButton lowCutIn{4}, lowCutSlope{3};
    QVTRotary lowCutFrequency{1, 0};
    QVTLabel lowCutFrequencyLabel{0};
    QVTToggleButton highCutIn{4}, highCutSlope{3};
    QVTRotary highCutFrequency{5, 0};
    QVTLabel highCutFrequencyLabel{0};
    QVTToggleButton lfIn{4}, lfShelf{8};
    QVTRotary lfFrequency{2, 0}, lfGain{2, 2}, lfQ{2, 3};
    QVTLabel lfFrequencyLabel{0}, lfGainLabel{0}, lfQLabel{0};
    QVTToggleButton mfIn{4};
    QVTRotary mfFrequency{4, 0}, mfGain{4, 2}, mfQ{4, 3};
    QVTLabel mfFrequencyLabel{0}, mfGainLabel{0}, mfQLabel{0};
    QVTToggleButton hfIn{4}, hfShelf{7};
    QVTRotary hfFrequency{6, 0}, hfGain{6, 2}, hfQ{6, 3};
    QVTLabel hfFrequencyLabel{0}, hfGainLabel{0}, hfQLabel{0};
    EQGraph graph;
    int channelCount = 0;

private:
    struct BankControl {
        juce::Component* control;
        int parameter;       // bank A
        int shelfParameter;  // bank A, taken while the section shelves; 0 for none
        int inParameter;     // the element's In switch in bank A; 0 for none
    };
    int Shown(int bankAParameter) const { return BankAShown() ? bankAParameter : bankAParameter + 33; }
    const BankControl* Find(const juce::Component* control) const;
    bool Shelving(const BankControl& c) const;
    void BindAll();
    void UnbindAll();
    void Bind(const BankControl& c);
    void Rebind(juce::Component& knob, juce::Component& label);
    void UpdateGraph(int index, float normalised);
    void SwitchIn(int bankAIn);
    IGruelGUIListener& Editor() const { return *GruelListener(); }

    std::vector<BankControl> controls_;
    int slopeSteps_[2] = {1, 1};
};

class EQ_AudioProcessorEditor : public GruelAudioProcessorEditor {
public:
    explicit EQ_AudioProcessorEditor(GruelAudioProcessor& processor);
    EQ_GUI& Gui() { return static_cast<EQ_GUI&>(GetGUI()); }
};
