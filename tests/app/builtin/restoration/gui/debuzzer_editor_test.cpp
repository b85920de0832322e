// The de-buzzer's editor: the controls at their places and bindings, the
// mode buttons, fine adjust narrowing the frequency knob with its markers,
// the tracker's readout on the lock meter and the knob's marker, the
// preferred default frequency from the menu, and the picture.
#include "EditorFixture.h"
#include "builtin/gui/GuiPreferences.h"
#include "restoration/DeBuzzerDefs.h"
#include "restoration/DeBuzzerProcessor.h"
#include "restoration/gui/DeBuzzerEditor.h"

#include <vector>

namespace {

using DeBuzzerEditor = EditorFixture<DeBuzzer_AudioProcessor, DeBuzzer_AudioProcessorEditor>;

double Hz(DeBuzzer_AudioProcessor& p, double normalised)
{
    return p.ParameterFromNormalised(kDeBuzzerFrequency, static_cast<float>(normalised));
}

TEST_F(DeBuzzerEditor, EveryControlSitsAtItsPlaceBoundToItsParameter)
{
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getWidth(), 435);
    EXPECT_EQ(editor->getHeight(), 343);
    auto& gui = Gui();
    struct Row {
        juce::Component* control;
        int index;
        juce::Point<int> position;
    };
    const Row rows[] = {
        {&gui.trackButton, kDeBuzzerMode, {293, 85}},         {&gui.freezeButton, kDeBuzzerMode, {293, 150}},
        {&gui.effectInButton, kDeBuzzerEffectIn, {192, 287}}, {&gui.fineAdjustButton, kDeBuzzerFineAdjust, {92, 85}},
        {&gui.toneButton, kDeBuzzerToneOn, {92, 150}},        {&gui.sensitivityKnob, kDeBuzzerSensitivity, {78, 220}},
        {&gui.attenuationKnob, kDeBuzzerAttenuation, {277, 220}}, {&gui.frequencyKnob, kDeBuzzerFrequency, {149, 68}},
        {&gui.sensitivityValue, kDeBuzzerSensitivity, {93, 302}}, {&gui.attenuationValue, kDeBuzzerAttenuation, {293, 302}},
        {&gui.frequencyValue, kDeBuzzerFrequency, {192, 199}}, {&gui.inputTrimValue, kDeBuzzerInputTrim, {14, 302}},
        {&gui.outputTrimValue, kDeBuzzerOutputTrim, {368, 302}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.control->getPosition(), row.position) << row.index;
        EXPECT_EQ(gui.GetParameterIndexForControl(row.control), row.index);
    }
    EXPECT_EQ(gui.toneLevelValue.getBottom(), 155);
    EXPECT_FALSE(gui.toneLevelValue.isVisible()) << "tone is off";
    EXPECT_EQ(gui.lockMeter.getBounds(), juce::Rectangle<int>(213, 232, 10, 50));
    EXPECT_EQ(gui.inputMeters.getPosition(), juce::Point<int>(18, 81));
    EXPECT_EQ(gui.outputMeters.getPosition(), juce::Point<int>(372, 81));
    EXPECT_TRUE(gui.trackButton.getToggleState());
    EXPECT_FALSE(gui.freezeButton.getToggleState());
    EXPECT_EQ(static_cast<int>(gui.frequencyKnob.getProperties()["NumberOfMarkers"]), 7);
    EXPECT_EQ(gui.frequencyKnob.getProperties()["Marker3_Text"].toString(), "60");
    Snapshot("debuzzer-default");
}

TEST_F(DeBuzzerEditor, ModeButtonsToneLevelAndFineAdjust)
{
    auto& gui = Gui();
    gui.freezeButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    EXPECT_GE(processor.CurrentNormalised(kDeBuzzerMode), 0.5f);
    editor->UpdateFromProcessor();
    EXPECT_TRUE(gui.freezeButton.getToggleState());
    EXPECT_FALSE(gui.trackButton.getToggleState());

    Listener().SetParameterNormalised(kDeBuzzerToneOn, 1.0f);
    editor->UpdateFromProcessor();
    EXPECT_TRUE(gui.toneLevelValue.isVisible());

    // At 50 Hz the fine range is about 47.5 to 52.7 Hz.
    Listener().SetParameterNormalised(kDeBuzzerFineAdjust, 1.0f);
    editor->UpdateFromProcessor();
    EXPECT_NEAR(Hz(processor, gui.RangeLow()), 47.5, 0.1);
    EXPECT_NEAR(Hz(processor, gui.RangeHigh()), 52.7, 0.1);
    EXPECT_DOUBLE_EQ(gui.frequencyKnob.getMinimum(), gui.RangeLow());
    EXPECT_TRUE(static_cast<bool>(gui.frequencyKnob.getProperties()["IsFineAdjustMode"]));
    EXPECT_EQ(static_cast<int>(gui.frequencyKnob.getProperties()["NumberOfMarkers"]), 3);
    EXPECT_TRUE(gui.frequencyKnob.getProperties()["Marker1_Text"].toString().startsWith("50.0"));
    Snapshot("debuzzer-fine-adjust");

    // At the low end the range is the first 4 % of the travel.
    Listener().SetParameterNormalised(kDeBuzzerFineAdjust, 0.0f);
    editor->UpdateFromProcessor();
    EXPECT_DOUBLE_EQ(gui.RangeHigh(), 1.0);
    Listener().SetParameterNormalised(kDeBuzzerFrequency, 0.0f);
    Listener().SetParameterNormalised(kDeBuzzerFineAdjust, 1.0f);
    editor->UpdateFromProcessor();
    EXPECT_DOUBLE_EQ(gui.RangeLow(), 0.0);
    EXPECT_NEAR(gui.RangeHigh(), 0.04, 1e-6);
}

TEST_F(DeBuzzerEditor, ReadoutDrivesTheLockMeterAndTheDetectedMarker)
{
    auto& gui = Gui();
    const float locked[2] = {25.0f, 50.2f};
    gui.SetDisplayData(0, locked);
    gui.UpdateMeters(nullptr);
    EXPECT_GT(gui.lockMeter.GetDrawnValue(), 0.9f);
    EXPECT_TRUE(static_cast<bool>(gui.frequencyKnob.getProperties()["ShouldDrawDetectedFrequencyMarker"]));
    EXPECT_EQ(gui.frequencyKnob.getProperties()["DetectedFrequencyText"].toString(), "50.20");
    Snapshot("debuzzer-locked");

    // 10 % away or more: no lock, no marker (the meter falls back over its decay).
    const float far[2] = {25.0f, 56.0f};
    for (int i = 0; i < 200; ++i) {
        gui.SetDisplayData(0, far);
        gui.UpdateMeters(nullptr);
        juce::Thread::sleep(5);
    }
    EXPECT_FLOAT_EQ(gui.lockMeter.GetDrawnValue(), 0.0f);
    EXPECT_FALSE(static_cast<bool>(gui.frequencyKnob.getProperties()["ShouldDrawDetectedFrequencyMarker"]));
}

TEST_F(DeBuzzerEditor, PreferredDefaultFrequencyChangesTheDefaultNotTheValue)
{
    auto& gui = Gui();
    gui.HandleExtraMenuResult(6);
    EXPECT_EQ(GetGuiPreferenceInt("DefaultFrequencyHz", 0), 60);
    processor.changeListenerCallback(nullptr);
    EXPECT_NEAR(processor.CurrentValueInUnits(kDeBuzzerFrequency), 50.0f, 0.01f);
    EXPECT_NEAR(Hz(processor, processor.getParameterDefaultValue(kDeBuzzerFrequency)), 60.0, 0.01);
    Listener().ResetParameterToDefault(kDeBuzzerFrequency);
    EXPECT_NEAR(processor.CurrentValueInUnits(kDeBuzzerFrequency), 60.0f, 0.01f);
    {
        DeBuzzer_AudioProcessor fresh;
        EXPECT_NEAR(fresh.CurrentValueInUnits(kDeBuzzerFrequency), 60.0f, 0.01f) << "a new instance starts at 60";
    }
    gui.HandleExtraMenuResult(5);
    processor.changeListenerCallback(nullptr);
}

TEST_F(DeBuzzerEditor, TheInputAndOutputMetersAreDrawnAtRestAndWithTheLevels)
{
    auto& gui = Gui();
    for (auto* group : {&gui.inputMeters, &gui.outputMeters}) {
        EXPECT_GE(group->getWidth(), 22) << "two meters side by side";
        EXPECT_GE(group->getHeight(), 150);
    }
    // The level meters are drawn on the rendering thread; give it a moment.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
    const juce::Image silent = Snapshot("debuzzer-meters-silent");
    const juce::Image panel = DeBuzzerLookAndFeel::Get().GetBackgroundImage();
    std::vector<float> levels(static_cast<std::size_t>(gui.GetNumMeterValues()), 0.9f);
    gui.UpdateMeters(levels.data());
    juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
    gui.UpdateMeters(levels.data());
    const juce::Image lit = Snapshot("debuzzer-meters");
    for (auto* group : {&gui.inputMeters, &gui.outputMeters}) {
        const juce::Rectangle<int> area = group->getBounds();
        EXPECT_GT(DifferingShare(silent, panel, area), 0.3) << "the meters at rest " << area.toString();
        EXPECT_GT(Brightness(lit, area), 1.5f * Brightness(silent, area)) << "lit " << area.toString();
    }
}

} // namespace
