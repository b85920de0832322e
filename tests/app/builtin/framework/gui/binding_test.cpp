// Control binding: registration, first-match lookups, slider, button, label
// and mouse events turned into edits and gestures, Ctrl as the reset key, and
// parameter values sent back to the controls.
#include "RecordingListener.h"
#include "TestLook.h"
#include "builtin/gui/GruelGUI.h"
#include "builtin/gui/QVTControls.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

class TestGUI : public GruelGUI {
public:
    explicit TestGUI(IGruelGUIListener* listener) : GruelGUI(&Look(), listener) {}
    int GetNumMeterValues() override { return 0; }
};

// Holds Ctrl (the reset key) for the scope.
struct CtrlHeld {
    CtrlHeld() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys(juce::ModifierKeys::commandModifier); }
    ~CtrlHeld() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys(); }
};

juce::MouseEvent Click(juce::Component& c)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {1, 1}, juce::ModifierKeys(), 0, 0, 0,
                            0, 0, &c, &c, now, {1, 1}, now, 1, false);
}

struct Binding : testing::Test {
    RecordingListener listener;
    TestGUI gui{&listener};
};

TEST_F(Binding, SizesToTheLookAndPaintsItsBackground)
{
    gui.Initialise();
    EXPECT_EQ(gui.getWidth(), 320);
    EXPECT_EQ(gui.getHeight(), 200);
    const auto image = gui.createComponentSnapshot(gui.getLocalBounds(), true, 1.0f);
    EXPECT_EQ(image.getPixelAt(160, 100).getARGB(), kBackground);
}

TEST_F(Binding, AControlBoundTwiceEditsTheFirstAndFollowsBoth)
{
    juce::ToggleButton button;
    gui.RegisterControl(3, &button);
    gui.RegisterControl(7, &button);
    EXPECT_EQ(gui.GetParameterIndexForControl(&button), 3);
    button.setToggleState(true, juce::sendNotificationSync);
    EXPECT_EQ(listener.calls, (Calls{"set 3"}));
    EXPECT_FLOAT_EQ(listener.values.back(), 1.0f);
    gui.UpdateControlsForParameter(7, 0.2f, "x");
    EXPECT_FALSE(button.getToggleState());
    gui.UpdateControlsForParameter(3, 0.8f, "x");
    EXPECT_TRUE(button.getToggleState());
    EXPECT_EQ(listener.calls.size(), 1u) << "updates report nothing";
}

TEST_F(Binding, CtrlOnAButtonResetsInsteadOfSetting)
{
    juce::ToggleButton button;
    gui.RegisterControl(2, &button);
    {
        CtrlHeld ctrl;
        button.setToggleState(true, juce::sendNotificationSync);
    }
    EXPECT_EQ(listener.calls, (Calls{"reset 2"}));
}

TEST_F(Binding, CtrlDragOnASliderReportsBeginResetsAndEnd)
{
    QVTSlider slider;
    gui.RegisterControl(1, &slider);
    CtrlHeld ctrl;
    gui.sliderDragStarted(&slider);
    slider.setValue(0.3, juce::sendNotificationSync);
    gui.sliderDragEnded(&slider);
    EXPECT_EQ(listener.calls, (Calls{"begin 1", "reset 1", "reset 1", "reset 1", "end 1"}));
}

TEST_F(Binding, SliderMovesSetTheNormalisedValue)
{
    QVTSlider slider;
    gui.RegisterControl(4, &slider);
    slider.setValue(0.25, juce::sendNotificationSync);
    EXPECT_EQ(listener.calls, (Calls{"set 4"}));
    EXPECT_FLOAT_EQ(listener.values.back(), 0.25f);
}

TEST_F(Binding, ValueLabelTreeBindsItsSliderAndTypedTextGivesItsNumber)
{
    QVTLabel label(1);
    gui.RegisterControlTree(5, &label, true);
    EXPECT_EQ(gui.GetParameterIndexForControl(&label.GetSlider()), 5);
    label.GetSlider().setValue(0.6, juce::sendNotificationSync);
    EXPECT_EQ(listener.calls, (Calls{"set 5"}));

    listener.calls.clear();
    listener.values.clear();
    label.setText("12.5 dB", juce::sendNotificationSync);
    label.setText("loud", juce::sendNotificationSync);
    EXPECT_EQ(listener.calls, (Calls{"units 5", "units 5"}));
    EXPECT_FLOAT_EQ(listener.values[0], 12.5f);
    EXPECT_FLOAT_EQ(listener.values[1], 0.0f);
}

TEST_F(Binding, AnOpenLabelEditorKeepsTheTypedTextButSlidersStillMove)
{
    QVTLabel label(1);
    QVTSlider slider;
    gui.addAndMakeVisible(label);
    gui.RegisterControl(6, &label);
    gui.RegisterControl(6, &slider);
    label.setText("1.0 dB", juce::dontSendNotification);
    label.showEditor();
    ASSERT_TRUE(label.isBeingEdited());
    EXPECT_EQ(label.getCurrentTextEditor()->getText(), "1.0") << "the unit is dropped, the number selected";
    EXPECT_EQ(label.getCurrentTextEditor()->getHighlightedText(), "1.0");
    gui.UpdateControlsForParameter(6, 0.9f, "9.0 dB");
    EXPECT_EQ(label.getText(), "1.0 dB");
    EXPECT_DOUBLE_EQ(slider.getValue(), 0.9f);
    label.hideEditor(true);
    gui.UpdateControlsForParameter(6, 0.9f, "9.0 dB");
    EXPECT_EQ(label.getText(), "9.0 dB");
}

TEST_F(Binding, MouseOnOtherControlsGivesTheGesture)
{
    juce::Component graph;
    gui.RegisterControl(8, &graph);
    gui.mouseDown(Click(graph));
    gui.mouseUp(Click(graph));
    gui.mouseDown(Click(gui));
    EXPECT_EQ(listener.calls, (Calls{"begin 8", "end 8"}));
}

TEST_F(Binding, UnregisteringRemovesTheTreeButNeverRegisteredChangesNothing)
{
    juce::Component parent, child, stranger, strangerChild;
    parent.addChildComponent(child);
    stranger.addChildComponent(strangerChild);
    gui.RegisterControlTree(1, &parent, true);
    gui.RegisterControl(2, &strangerChild);
    gui.UnregisterControl(&stranger);
    EXPECT_EQ(gui.GetParameterIndexForControl(&strangerChild), 2);
    gui.UnregisterControl(&parent);
    EXPECT_EQ(gui.GetParameterIndexForControl(&parent), -1);
    EXPECT_EQ(gui.GetParameterIndexForControl(&child), -1);
    EXPECT_EQ(gui.GetControlsForParameter(1).size(), 0);
}

} // namespace
