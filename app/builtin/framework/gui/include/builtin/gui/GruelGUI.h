// The framework's GUI: a table binding controls to parameter indices, so
// that control events become parameter edits and gestures for the listener,
// and parameter values sent by the editor move the controls.
#pragma once

#include "builtin/gui/GUIInterfaces.h"

#include <vector>

class GruelGUI : public IGruelGUI,
                 public juce::Slider::Listener,
                 public juce::Button::Listener,
                 public juce::Label::Listener {
public:
    // What a look-and-feel implements to paint a GUI.
    class LookAndFeelMethods {
    public:
        virtual ~LookAndFeelMethods() = default;
        virtual void drawGUIBackground(juce::Graphics& g, GruelGUI& gui) = 0;
        virtual void drawAboutScreen(juce::Graphics& g, GruelGUI& gui) = 0;
        virtual void getGUISize(int& width, int& height) = 0;
    };

    GruelGUI(juce::LookAndFeel* lookAndFeel, Soup::IGUI_Listener_v1* listener);
    ~GruelGUI() override;

    void Initialise() override;
    void UpdateControlsForParameter(int index, float normalisedValue, const juce::String& text) override;

    void RegisterControl(int index, juce::Component* control);
    void RegisterControlTree(int index, juce::Component* control, bool includeChildren);
    void UnregisterControl(juce::Component* control);
    int GetParameterIndexForControl(const void* control) const;
    juce::Array<juce::Component*> GetControlsForParameter(int index) const;
    void SizeToLookAndFeel();

    bool IsShowingAbout() const { return showingAbout_; }
    Soup::IGUI_Listener_v1* GetListener() const { return listener_; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    void sliderValueChanged(juce::Slider* slider) override;
    void sliderDragStarted(juce::Slider* slider) override;
    void sliderDragEnded(juce::Slider* slider) override;
    void buttonClicked(juce::Button* button) override;
    void buttonStateChanged(juce::Button*) override {}
    void labelTextChanged(juce::Label* label) override;

protected:
    // The GUI's listener seen as the framework's, which every editor is.
    IGruelGUIListener* GruelListener() const { return dynamic_cast<IGruelGUIListener*>(listener_); }
    void SetShowingAbout(bool showing) { showingAbout_ = showing; }

private:
    struct Binding {
        juce::Component* control;
        int index;
    };
    static bool ResetModifierHeld();

    Soup::IGUI_Listener_v1* listener_;
    bool showingAbout_ = false;
    std::vector<Binding> table_;
};
