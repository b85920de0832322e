// The de-clicker's editor: every control where it belongs and bound to its
// parameter, meters fed from the right values, a stage's activity meter
// dimmed while the stage is off, and the picture.
#include "EditorFixture.h"
#include "restoration/DeClickerDefs.h"
#include "restoration/DeClickerProcessor.h"
#include "restoration/gui/DeClickerEditor.h"

namespace {

using DeClickerEditor = EditorFixture<DeClicker_AudioProcessor, DeClicker_AudioProcessorEditor>;

TEST_F(DeClickerEditor, EveryControlSitsAtItsPlaceBoundToItsParameter)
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
        {&gui.inputTrimLabel, kDeClickerInputTrim, {15, 301}},  {&gui.outputTrimLabel, kDeClickerOutputTrim, {370, 301}},
        {&gui.popSlider, kDeClickerPopSensitivity, {91, 122}},  {&gui.clickSlider, kDeClickerClickSensitivity, {191, 122}},
        {&gui.crackleSlider, kDeClickerCrackleSensitivity, {291, 122}},
        {&gui.popLabel, kDeClickerPopSensitivity, {80, 96}},    {&gui.clickLabel, kDeClickerClickSensitivity, {180, 96}},
        {&gui.crackleLabel, kDeClickerCrackleSensitivity, {280, 96}},
        {&gui.popToggle, kDeClickerPopEnable, {114, 287}},      {&gui.clickToggle, kDeClickerClickEnable, {214, 287}},
        {&gui.crackleToggle, kDeClickerCrackleEnable, {314, 287}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.control->getPosition(), row.position) << row.index;
        EXPECT_EQ(gui.GetParameterIndexForControl(row.control), row.index);
        EXPECT_TRUE(row.control->isVisible());
    }
    EXPECT_EQ(gui.popSlider.getBounds(), juce::Rectangle<int>(91, 122, 35, 209));
    EXPECT_EQ(gui.popSlider.GetBaseDragDistance(), 159);
    EXPECT_EQ(gui.popMeter.getBounds(), juce::Rectangle<int>(134, 126, 10, 112));
    EXPECT_EQ(gui.crackleMeter.getBounds(), juce::Rectangle<int>(334, 126, 10, 112));
    EXPECT_EQ(gui.inputMeters.getPosition(), juce::Point<int>(18, 80));
    EXPECT_EQ(gui.outputMeters.getPosition(), juce::Point<int>(372, 80));
    EXPECT_EQ(gui.popMeter.Ballistics().decayTime, 575);
    EXPECT_EQ(gui.clickMeter.Ballistics().decayTime, 500);
    EXPECT_EQ(gui.crackleMeter.Ballistics().decayTime, 425);
    EXPECT_EQ(gui.getNumChildComponents(), 16);
    EXPECT_EQ(gui.GetNumMeterValues(), 7);
}

TEST_F(DeClickerEditor, ActivityMetersFollowTheirValuesAndDimWhileTheirStageIsOff)
{
    auto& gui = Gui();
    const float values[7] = {0.5f, 0.25f, 0.4f, 0.2f, 1.0f, 0.5f, 0.0f};
    gui.UpdateMeters(values);
    EXPECT_FLOAT_EQ(gui.popMeter.GetDrawnValue(), 1.0f);
    EXPECT_FLOAT_EQ(gui.clickMeter.GetDrawnValue(), 0.5f);
    EXPECT_FLOAT_EQ(gui.crackleMeter.GetDrawnValue(), 0.0f);
    // The level meters are drawn on the rendering thread; give it a moment.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
    gui.UpdateMeters(values);
    const juce::Image lit = Snapshot("declicker-active");
    EXPECT_TRUE(static_cast<bool>(gui.popMeter.getProperties().getWithDefault("isEnabled", true)));

    Listener().SetParameterNormalised(kDeClickerPopEnable, 0.0f);
    editor->UpdateFromProcessor();
    EXPECT_FALSE(static_cast<bool>(gui.popMeter.getProperties().getWithDefault("isEnabled", true)));
    EXPECT_FALSE(gui.popToggle.getToggleState());
    gui.UpdateMeters(values);
    const juce::Image dimmed = Snapshot("declicker-pop-off");
    // The pop meter's fill is drawn from the dimmed picture; the click meter is unchanged.
    auto saturation = [](const juce::Image& image, int x) {
        float sum = 0.0f;
        for (int y = 126; y < 238; ++y)
            for (int dx = 0; dx < 10; ++dx)
                sum += image.getPixelAt(x + dx, y).getSaturation();
        return sum;
    };
    EXPECT_GT(saturation(lit, 134), 2.0f * saturation(dimmed, 134));
    EXPECT_FLOAT_EQ(saturation(lit, 234), saturation(dimmed, 234));

    Listener().SetParameterNormalised(kDeClickerPopEnable, 1.0f);
    editor->UpdateFromProcessor();
    EXPECT_TRUE(static_cast<bool>(gui.popMeter.getProperties().getWithDefault("isEnabled", true)));
}

} // namespace
