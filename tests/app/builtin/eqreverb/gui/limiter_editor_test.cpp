// The limiter's editor: every control where it belongs and bound to its
// parameter, edits reaching the processor, the meters' record mapping and
// clip-light rule, the gain-reduction bar's whole-dB steps, and the picture.
#include "EditorFixture.h"
#include "eqreverb/LimiterDefs.h"
#include "eqreverb/LimiterProcessor.h"
#include "eqreverb/gui/LimiterEditor.h"
#include "eqreverb/gui/LimiterLookAndFeel.h"

#include <cmath>

namespace {

using LimiterEditor = EditorFixture<Limiter_AudioProcessor, Limiter_AudioProcessorEditor>;

TEST_F(LimiterEditor, EveryControlSitsAtItsPlaceBoundToItsParameter)
{
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getWidth(), 500);
    EXPECT_EQ(editor->getHeight(), 300);
    auto& gui = Gui();
    struct Row {
        juce::Component* control;
        int index;
        juce::Rectangle<int> bounds;
    };
    const Row rows[] = {
        {&gui.inputGainLabel, kLimiterInputGain, {55, 76, 49, 20}},  {&gui.attackLabel, kLimiterAttack, {115, 76, 49, 20}},
        {&gui.holdLabel, kLimiterHold, {170, 76, 49, 20}},           {&gui.releaseLabel, kLimiterRelease, {225, 76, 49, 20}},
        {&gui.warmthLabel, kLimiterWarmth, {301, 76, 49, 20}},       {&gui.outputGainLabel, kLimiterOutputGain, {356, 76, 49, 20}},
        {&gui.thresholdLabel, kLimiterThreshold, {170, 218, 49, 20}}, {&gui.inputGain, kLimiterInputGain, {66, 99, 35, 195}},
        {&gui.attack, kLimiterAttack, {126, 99, 35, 195}},           {&gui.release, kLimiterRelease, {236, 99, 35, 195}},
        {&gui.warmth, kLimiterWarmth, {312, 99, 35, 195}},           {&gui.outputGain, kLimiterOutputGain, {367, 99, 35, 195}},
        {&gui.hold, kLimiterHold, {163, 92, 63, 63}},                {&gui.threshold, kLimiterThreshold, {163, 232, 63, 63}},
        {&gui.meterMode, kLimiterMeterMode, {396, 130, 52, 60}},     {&gui.ditherBits, kLimiterDitherBits, {396, 189, 52, 60}},
        {&gui.effectIn, kLimiterEffectIn, {396, 248, 52, 60}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.control->getBounds(), row.bounds) << row.index;
        EXPECT_EQ(gui.GetParameterIndexForControl(row.control), row.index) << row.bounds.toString();
        EXPECT_TRUE(row.control->isVisible());
    }
    // A label's inner slider drags the same parameter.
    EXPECT_EQ(gui.GetParameterIndexForControl(&gui.releaseLabel.GetSlider()), kLimiterRelease);
    EXPECT_EQ(gui.inputMeters.getPosition(), juce::Point<int>(14, 78));
    EXPECT_EQ(gui.outputMeters.getPosition(), juce::Point<int>(449, 78));
    EXPECT_EQ(gui.gainReduction.getBounds(), juce::Rectangle<int>(279, 148, 11, 91));
    EXPECT_EQ(gui.inputGain.GetBaseDragDistance(), 144);
    // Later children lie above: the switches last, the meters first.
    EXPECT_EQ(gui.getIndexOfChildComponent(&gui.inputMeters), 0);
    EXPECT_EQ(gui.getIndexOfChildComponent(&gui.effectIn), gui.getNumChildComponents() - 1);
    EXPECT_EQ(gui.GetMenuHotArea(), juce::Rectangle<int>(14, 13, 68, 21));
    EXPECT_EQ(gui.GetNumMeterValues(), 5);
    EXPECT_EQ(gui.channelCount, 2);
}

TEST_F(LimiterEditor, DrivenControlsChangeTheirParametersAndLabelsFollow)
{
    auto& gui = Gui();
    gui.inputGain.setValue(0.75, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ(processor.getParameter(kLimiterInputGain), 0.75f);
    EXPECT_FLOAT_EQ(processor.ParameterFromNormalised(kLimiterInputGain, processor.getParameter(kLimiterInputGain)), 9.0f);
    editor->UpdateFromProcessor();
    EXPECT_EQ(gui.inputGainLabel.getText().retainCharacters("+-.0123456789"), "+9.0") << gui.inputGainLabel.getText();

    gui.threshold.setValue(0.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ(processor.ParameterFromNormalised(kLimiterThreshold, processor.getParameter(kLimiterThreshold)), -6.0f);

    // Effect In starts in; a click switches the effect out.
    editor->UpdateFromProcessor();
    ASSERT_TRUE(gui.effectIn.getToggleState());
    EXPECT_FALSE(processor.IsEffectOff());
    gui.effectIn.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    EXPECT_LE(processor.getParameter(kLimiterEffectIn), 0.5f);
    EXPECT_TRUE(processor.IsEffectOff());

    // Host automation moves the fader on the next tick.
    processor.setParameter(kLimiterRelease, 0.25f);
    editor->UpdateFromProcessor();
    EXPECT_DOUBLE_EQ(gui.release.getValue(), 0.25);
}

TEST(GainReductionMeter, MovesInWholeDecibelsOverEighteen)
{
    struct Case {
        float db, proportion;
    };
    const Case cases[] = {{-3.0f, 0.0f},         {0.0f, 0.0f},          {0.5f, 0.0f},  {1.5f, 2.0f / 18},
                          {2.5f, 2.0f / 18},     {9.4f, 9.0f / 18},     {17.6f, 1.0f}, {18.0f, 1.0f},
                          {40.0f, 1.0f},         {std::nanf(""), 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GainReductionMeter::ProportionFor(c.db), c.proportion) << c.db;
    // Rows of the reduction picture: ties go to even.
    EXPECT_EQ(LimiterLookAndFeel::ReductionRows(0.5f, 91), 46);
    EXPECT_EQ(LimiterLookAndFeel::ReductionRows(0.5f, 93), 46);
    EXPECT_EQ(LimiterLookAndFeel::ReductionRows(1.0f, 91), 91);
    EXPECT_EQ(LimiterLookAndFeel::ReductionRows(0.0f, 91), 0);
}

TEST_F(LimiterEditor, MeterRecordReachesTheRightMetersAndTheInputLightsOnlyFromEighteenDecibels)
{
    auto& gui = Gui();
    for (auto* group : {&gui.inputMeters, &gui.outputMeters})
        for (int i = 0; i < 2; ++i)
            group->GetMeter(i)->Ballistics().holdTime = kHoldForever;
    // +12 dB on the left input and output, silence on the right.
    const float hot = 4.0f;
    const float record[5] = {hot, 0.0f, hot, 0.0f, 6.0f};
    gui.UpdateMeters(record);
    gui.inputMeters.useTimeSlice();
    gui.outputMeters.useTimeSlice();
    EXPECT_FALSE(gui.inputMeters.GetClipLight(0)->IsLit());
    EXPECT_TRUE(gui.outputMeters.GetClipLight(0)->IsLit());
    EXPECT_FALSE(gui.outputMeters.GetClipLight(1)->IsLit());
    EXPECT_GT(gui.inputMeters.GetMeter(0)->GetDrawnValue(), gui.inputMeters.GetMeter(1)->GetDrawnValue());
    const float hotter[5] = {8.0f, 0.0f, 0.0f, 0.0f, 6.0f};
    gui.UpdateMeters(hotter);
    gui.inputMeters.useTimeSlice();
    EXPECT_TRUE(gui.inputMeters.GetClipLight(0)->IsLit());
    gui.ResetMeters();
    gui.inputMeters.useTimeSlice();
    gui.outputMeters.useTimeSlice();
    EXPECT_FALSE(gui.inputMeters.GetClipLight(0)->IsLit());
    EXPECT_FALSE(gui.outputMeters.GetClipLight(0)->IsLit());

    // Mono: one meter a side, and the record's right-hand values go nowhere.
    gui.SetNumChannels(1);
    EXPECT_EQ(gui.inputMeters.GetNumChannels(), 1);
    EXPECT_EQ(gui.inputMeters.GetMeter(1), nullptr);
    gui.UpdateMeters(hotter);
}

TEST_F(LimiterEditor, RendersItsPanelMetersAndGainReduction)
{
    auto& gui = Gui();
    for (int i = 0; i < 2; ++i)
        gui.outputMeters.GetMeter(i)->Ballistics().holdTime = kHoldForever;
    gui.gainReduction.Ballistics().holdTime = kHoldForever;
    const float record[5] = {0.5f, 0.25f, 1.0f, 0.1f, 9.0f};
    gui.UpdateMeters(record);
    gui.inputMeters.useTimeSlice();
    gui.outputMeters.useTimeSlice();
    const juce::Image image = Snapshot("limiter-editor");
    ASSERT_EQ(image.getWidth(), 500);
    ASSERT_EQ(image.getHeight(), 300);

    // 9 dB of 18: the top 46 rows show the reduction picture, the rest below.
    auto& look = LimiterLookAndFeel::Get();
    const auto at = [&image](int x, int y) { return image.getPixelAt(279 + x, 148 + y).getARGB(); };
    EXPECT_EQ(at(5, 42), look.ReductionPicture().getPixelAt(5, 42).getARGB());
    EXPECT_EQ(at(5, 50), look.RestPicture().getPixelAt(5, 50).getARGB());
    EXPECT_NE(look.ReductionPicture().getPixelAt(5, 50).getARGB(), look.RestPicture().getPixelAt(5, 50).getARGB());

    // The full-scale left output meter is lit at its top, drawn with the limiter's own pictures.
    const auto* meter = gui.outputMeters.GetMeter(0);
    ASSERT_EQ(meter->getHeight(), 201);
    const juce::Colour top(image.getPixelAt(449 + meter->getX() + 5, 78 + meter->getY() + 10));
    EXPECT_GT(top.getBrightness(), 0.5f) << top.toString();
}

} // namespace
