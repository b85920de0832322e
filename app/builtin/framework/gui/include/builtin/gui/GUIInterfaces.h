// The two faces between an effect's editor and its GUI: the editor drives
// the GUI through IGUI_v1, the GUI reports edits through IGUI_Listener_v1.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Soup {

class IDefs;

class IGUI_v1 : public juce::Component {
public:
    virtual int GetInterfaceVersion() const { return 1; }
    virtual void SetNumChannels(int) {}
    virtual void SetSampleRate(double) {}
    virtual void SetBypassed(bool) {}
    virtual void ResetMeters() {}
    // As many values as GetNumMeterValues answers; null when there are none.
    virtual void UpdateMeters(const float*) {}
    // Called on the editor's high-resolution timer thread, not the message thread.
    virtual void SetDisplayData(int, const void*) {}
};

class IGUI : public IGUI_v1 {
public:
    virtual void Initialise() = 0;
    virtual void UpdateControlsForParameter(int index, float normalisedValue, const juce::String& text) = 0;
    virtual int GetNumMeterValues() = 0;
    virtual juce::String GetPluginName() { return {}; }
    virtual void BuildControls() {}
};

class IGUI_Listener_v1 {
public:
    virtual ~IGUI_Listener_v1() = default;
    virtual int GetInterfaceVersion() const { return 1; }
    virtual void BeginParameterChangeGesture(int index) = 0;
    // A value in the parameter's units, as typed or set by a graph.
    virtual void SetParameterFromUnits(int index, float value) = 0;
    virtual void EndParameterChangeGesture(int index) = 0;
    virtual void SendToDSP(int command) = 0;
    virtual IDefs* GetParameterDefs() = 0;
};

class IGUI_Listener : public IGUI_Listener_v1 {};

} // namespace Soup

class IGruelGUI : public Soup::IGUI {};

class IGruelGUIListener : public Soup::IGUI_Listener {
public:
    virtual double ConvertToUnits(int index, double normalisedValue) = 0;
    virtual double ConvertToNormalised(int index, double valueInUnits) = 0;
    virtual void SetParameterNormalised(int index, float value) = 0;
    virtual void ResetParameterToDefault(int index) = 0;
    // The parameter's value and text go to the GUI again on the editor's next tick.
    virtual void RequestControlUpdate(int index) = 0;
};
