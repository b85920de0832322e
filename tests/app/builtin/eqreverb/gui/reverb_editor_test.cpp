// The reverb's editor: layout and bindings, the preset bar's arrows and
// names, its menus' items, ticks and ids, the wet/dry lock shared by every
// open reverb editor, and the picture.
#include "EditorFixture.h"
#include "builtin/gui/GuiPreferences.h"
#include "eqreverb/ReverbDefs.h"
#include "eqreverb/ReverbProcessor.h"
#include "eqreverb/gui/ReverbEditor.h"
#include "eqreverb/gui/ReverbPresetMenu.h"

namespace {

using ReverbEditor = EditorFixture<Reverb_AudioProcessor, Reverb_AudioProcessorEditor>;

void Click(juce::Button& button)
{
    button.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
}

TEST_F(ReverbEditor, EveryControlSitsAtItsPlaceBoundToItsRow)
{
    auto& gui = Gui();
    EXPECT_EQ(editor->getWidth(), 501);
    EXPECT_EQ(editor->getHeight(), 356);
    struct Row {
        juce::Component* control;
        int index;
        juce::Point<int> at;
    };
    const Row rows[] = {
        {&gui.preDelayLabel, kReverbPreDelay, {75, 148}}, {&gui.preDelay, kReverbPreDelay, {86, 173}},
        {&gui.widthLabel, kReverbWidth, {135, 148}},      {&gui.width, kReverbWidth, {128, 162}},
        {&gui.sizeLabel, kReverbSize, {195, 148}},        {&gui.size, kReverbSize, {206, 173}},
        {&gui.decayLabel, kReverbDecay, {255, 148}},      {&gui.decay, kReverbDecay, {266, 173}},
        {&gui.wetDryLabel, kReverbWetDry, {315, 148}},    {&gui.wetDry, kReverbWetDry, {326, 173}},
        {&gui.dampLabel, kReverbDamp, {135, 272}},        {&gui.damp, kReverbDamp, {128, 286}},
        {&gui.outputTrimLabel, kReverbOutputTrim, {436, 272}}, {&gui.outputTrim, kReverbOutputTrim, {429, 286}},
        {&gui.masterEnable, kReverbMasterEnable, {379, 302}},
        {&gui.previousBank, -1, {69, 92}},  {&gui.nextBank, -1, {205, 92}},   {&gui.previousPreset, -1, {254, 92}},
        {&gui.presetMenu, -1, {318, 92}},   {&gui.nextPreset, -1, {390, 92}}, {&gui.wetDryLock, -1, {354, 233}},
        {&gui.bankName, -1, {76, 69}},      {&gui.presetName, -1, {261, 69}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.control->getPosition(), row.at) << row.index;
        EXPECT_EQ(gui.GetParameterIndexForControl(row.control), row.index) << row.at.toString();
        EXPECT_TRUE(row.control->isVisible());
    }
    EXPECT_EQ(gui.decay.getBounds(), juce::Rectangle<int>(266, 173, 35, 176));
    EXPECT_EQ(gui.presetName.getBounds(), juce::Rectangle<int>(261, 69, 162, 24));
    EXPECT_EQ(gui.decay.GetBaseDragDistance(), 144);
    EXPECT_EQ(gui.inputMeters.getPosition(), juce::Point<int>(20, 68));
    EXPECT_EQ(gui.outputMeters.getPosition(), juce::Point<int>(440, 68));

    // A fader drives its row.
    gui.decay.setValue(0.3, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ(processor.getParameter(kReverbDecay), 0.3f);
}

TEST_F(ReverbEditor, ArrowsStepThroughPresetsAndBanksAndNeverStayPressed)
{
    auto& gui = Gui();
    auto& presets = processor.GetPresetManager();
    EXPECT_EQ(gui.bankName.getText(), "Ambience");
    EXPECT_EQ(gui.presetName.getText(), "Drum Ambience 1");
    const int count = presets.GetCurrentBank().GetNumPresets();
    const juce::String last = presets.GetCurrentBank().GetPreset(count - 1).name;
    for (int i = 0; i < count - 1; ++i)
        Click(gui.nextPreset);
    EXPECT_EQ(gui.presetName.getText(), last);
    Click(gui.nextPreset);
    EXPECT_EQ(gui.presetName.getText(), "Drum Ambience 1");
    EXPECT_EQ(gui.bankName.getText(), "Ambience");
    Click(gui.previousPreset);
    EXPECT_EQ(gui.presetName.getText(), last);

    Click(gui.nextBank);
    EXPECT_EQ(gui.bankName.getText(), juce::String(presets.GetBank(1).GetName()));
    EXPECT_EQ(gui.presetName.getText(), juce::String(presets.GetBank(1).GetCurrentPreset().name));
    Click(gui.previousBank);
    EXPECT_EQ(gui.bankName.getText(), "Ambience");
    for (auto* button : {&gui.nextPreset, &gui.previousPreset, &gui.nextBank, &gui.previousBank})
        EXPECT_FALSE(button->getToggleState());

    // A choice made elsewhere (the host, another editor) shows too.
    presets.HandleMenuResult(MenuItemId("Office"));
    EXPECT_EQ(gui.presetName.getText(), "Office");
    EXPECT_EQ(gui.bankName.getText(), "Post");
}

TEST_F(ReverbEditor, MenusListBanksAndPresetsWithTheirTicksAndIds)
{
    auto& presets = processor.GetPresetManager();
    const juce::PopupMenu all = BuildReverbPresetMenu(presets, ReverbMenuKind::BanksAndPresets);
    int banks = 0, ticked = 0, presetItems = 0;
    bool currentTicked = false;
    for (juce::PopupMenu::MenuItemIterator it(all); it.next();) {
        const auto& item = it.getItem();
        ASSERT_NE(item.subMenu, nullptr);
        EXPECT_EQ(item.text, juce::String(presets.GetBank(banks).GetName()));
        ticked += item.isTicked ? 1 : 0;
        for (juce::PopupMenu::MenuItemIterator sub(*item.subMenu); sub.next();) {
            const auto& p = sub.getItem();
            EXPECT_EQ(p.itemID, MenuItemId(p.text.toStdString()));
            currentTicked = currentTicked || (p.isTicked && p.text == "Drum Ambience 1");
            ++presetItems;
        }
        ++banks;
    }
    EXPECT_EQ(banks, 10);
    EXPECT_EQ(presetItems, 148);
    EXPECT_EQ(ticked, 1);
    EXPECT_TRUE(currentTicked);

    const juce::PopupMenu bankMenu = BuildReverbPresetMenu(presets, ReverbMenuKind::Banks);
    EXPECT_EQ(bankMenu.getNumItems(), 10);
    const juce::PopupMenu presetMenu = BuildReverbPresetMenu(presets, ReverbMenuKind::Presets);
    EXPECT_EQ(presetMenu.getNumItems(), presets.GetCurrentBank().GetNumPresets());
    EXPECT_EQ(ReverbMenuItemInView(presets, ReverbMenuKind::Banks), MenuItemId("Ambience"));
    EXPECT_EQ(ReverbMenuItemInView(presets, ReverbMenuKind::Presets), MenuItemId("Drum Ambience 1"));
}

TEST_F(ReverbEditor, TheLockIsSharedByEveryOpenReverbEditor)
{
    Reverb_AudioProcessor other;
    other.setPlayConfigDetails(2, 2, 48000.0, 512);
    std::unique_ptr<Reverb_AudioProcessorEditor> second(static_cast<Reverb_AudioProcessorEditor*>(other.createEditorIfNeeded()));
    ASSERT_FALSE(Gui().wetDryLock.getToggleState());
    Click(Gui().wetDryLock);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_TRUE(GetGuiPreferenceBool("IsReverbWetDryLocked"));
    EXPECT_TRUE(second->Gui().wetDryLock.getToggleState());
    Click(second->Gui().wetDryLock);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_FALSE(Gui().wetDryLock.getToggleState());
    other.editorBeingDeleted(second.get());
}

TEST_F(ReverbEditor, RendersItsPanelNamesAndMeters)
{
    const float record[4] = {0.5f, 0.3f, 0.25f, 0.2f};
    Gui().UpdateMeters(record);
    Gui().inputMeters.useTimeSlice();
    Gui().outputMeters.useTimeSlice();
    const juce::Image image = Snapshot("reverb-editor");
    ASSERT_EQ(image.getWidth(), 501);
    // The name labels are white text on black.
    EXPECT_EQ(image.getPixelAt(78, 71).getARGB(), 0xff000000u);
    bool white = false;
    for (int x = 80; x < 236 && !white; ++x)
        for (int y = 72; y < 92 && !white; ++y)
            white = image.getPixelAt(x, y).getBrightness() > 0.9f;
    EXPECT_TRUE(white);
    // Each of the four slider columns carries its name between its value
    // label and its track: caption text, light on the dark panel.
    for (QVTSlider* slider : {&Gui().preDelay, &Gui().size, &Gui().decay, &Gui().wetDry}) {
        int light = 0;
        for (int x = slider->getX() - 8; x < slider->getRight() + 8; ++x)
            for (int y = 166; y < 180; ++y)
                light += image.getPixelAt(x, y).getBrightness() > 0.6f;
        EXPECT_GT(light, 20) << "no name over the slider at " << slider->getX();
    }
}

} // namespace
