// A VST 3 plug-in's header bar: preset browse and save switches in place of
// bank and program files, the browser's list, picks and closing, and
// stepping through presets.
#include "HostFixture.h"
#include "plugin/TestGain3Ids.h"

#include "pluginhost/EditorWindows.h"
#include "pluginhost/PluginInstance.h"
#include "pluginhostui/EditorWindow.h"
#include "pluginhostui/EditorWindows.h"
#include "pluginhostui/HeaderBarFiles.h"
#include "pluginhostui/PresetBrowser.h"
#include "pluginhostui/Vst3HeaderPresets.h"
#include "resource_pluginhost.h"
#include "vst3host/VSTHandle.h"

#include <cstdlib>
#include <filesystem>

namespace {

// The module's library sits two folders down in its bundle.
const std::string kGain3Bundle = std::filesystem::path(QA_GAIN3_LIBRARY_DIR).parent_path().parent_path().string();

class PresetBrowserTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        ::setenv("HOME", dir.path().c_str(), 1);
        InstallPluginEditorWindows();
        PluginListEntry& entry = AddEntry(testgain3::kClassName, kGain3Bundle);
        entry.isVst3 = 1;
        instance = LoadRack(1, testgain3::kClassName, kGain3Bundle);
        ASSERT_NE(instance, nullptr);
        handle = instance->vst3();
        ASSERT_NE(handle, nullptr);
        // Two presets of the class in its folder, then a third gain.
        std::filesystem::create_directories(instance->presetFolder);
        Prepare(64);
        SetGain(0.2f);
        ASSERT_EQ(RunHeaderFileActionOn(instance, HeaderFileAction::SavePreset, instance->presetFolder + "/Soft.vstpreset"), 0);
        SetGain(0.7f);
        ASSERT_EQ(RunHeaderFileActionOn(instance, HeaderFileAction::SavePreset, instance->presetFolder + "/Loud.vstpreset"), 0);
        SetGain(0.5f);
        ToggleSlotEditor(*host, 1);
        window = FindEditorWindow(instance);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        if (CVST3PresetBrowser* browser = ShownPresetBrowser())
            browser->SendMessage(WM_CLOSE);
        HostTest::TearDown();
        InstallPluginEditorWindows(false);
    }
    // The processor takes a change with its next block; its state then holds it.
    void SetGain(float gain)
    {
        ASSERT_TRUE(instance->SetParameter(testgain3::kGain, gain));
        std::vector<float> a(64), b(64), c(64), d(64), e(64), f(64);
        float* in[2] = {a.data(), b.data()};
        float* out[2] = {c.data(), d.data()};
        float* scratch[2] = {e.data(), f.data()};
        instance->ProcessBlock(64, in, out, scratch);
        handle->onTimer();
    }
    std::vector<std::pair<std::string, DWORD_PTR>> Items(CVST3PresetBrowser* browser)
    {
        std::vector<std::pair<std::string, DWORD_PTR>> items;
        CTreeCtrl& tree = browser->Tree().GetTree();
        for (HTREEITEM item = tree.GetChildItem(TVI_ROOT); item; item = tree.GetNextSiblingItem(item))
            items.emplace_back(std::string(tree.GetItemText(item)), tree.GetItemData(item));
        return items;
    }

    PluginInstance* instance = nullptr;
    VSTHandle* handle = nullptr;
    CVstFXGuiWindow* window = nullptr;
};

TEST_F(PresetBrowserTest, TheBarHasPresetSwitchesInPlaceOfBankAndProgramFiles)
{
    for (UINT id : {CVstFXGuiWindow::kLoadBank, CVstFXGuiWindow::kSaveBank, CVstFXGuiWindow::kInformation})
        EXPECT_NE(window->Switch(id), nullptr) << id;
    EXPECT_EQ(window->Switch(CVstFXGuiWindow::kLoadProgram), nullptr);
    EXPECT_EQ(window->Switch(CVstFXGuiWindow::kSaveProgram), nullptr);
    CRect browse;
    window->Switch(CVstFXGuiWindow::kLoadBank)->GetWindowRect(&browse);
    window->ScreenToClient(&browse);
    EXPECT_EQ(browse, CRect(200, 6, 221, 23));
    EXPECT_EQ(window->GetBarWidth(), 366);
}

TEST_F(PresetBrowserTest, TheBrowserListsThePresetsLoadsAPickAndClosesOnADoubleClick)
{
    window->SendMessage(UWM_SWITCH_STATE, CVstFXGuiWindow::kLoadBank, 1);
    CVST3PresetBrowser* browser = ShownPresetBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->IsWindowVisible());
    CRect at, browse;
    browser->GetWindowRect(&at);
    window->Switch(CVstFXGuiWindow::kLoadBank)->GetWindowRect(&browse);
    EXPECT_EQ(at.TopLeft(), browse.TopLeft());
    const auto items = Items(browser);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], std::make_pair(std::string("Soft"), DWORD_PTR{100}));
    EXPECT_EQ(items[1], std::make_pair(std::string("Loud"), DWORD_PTR{101}));
    EXPECT_EQ(browser->Tree().GetTree().GetSelectedItem(), nullptr) << "no preset is current yet";

    // A single pick loads and keeps the browser open; a double click closes it.
    browser->SendMessage(UWM_POPUPTREE_CHOSEN, 101, 0);
    EXPECT_EQ(ShownPresetBrowser(), browser);
    EXPECT_EQ(handle->currentPreset(), 1);
    EXPECT_FLOAT_EQ(handle->GetParameter(testgain3::kGain), 0.7f);
    EXPECT_EQ(CurrentVst3PresetName(handle), "Loud");
    // A double click in the tree itself, which goes on after telling us.
    browser->Tree().ChooseItem(100, TRUE);
    winui::PumpPendingMessages();
    EXPECT_EQ(ShownPresetBrowser(), nullptr);
    EXPECT_EQ(handle->currentPreset(), 0);
    EXPECT_FLOAT_EQ(handle->GetParameter(testgain3::kGain), 0.2f);

    // Opened again, the current preset is the selected item.
    CVST3PresetBrowser* again = OpenPresetBrowser(handle, CRect(10, 10, 20, 20));
    ASSERT_NE(again, nullptr);
    CTreeCtrl& tree = again->Tree().GetTree();
    ASSERT_NE(tree.GetSelectedItem(), nullptr);
    EXPECT_EQ(tree.GetItemData(tree.GetSelectedItem()), DWORD_PTR{100});
}

TEST_F(PresetBrowserTest, TheBrowserClosesOnceWhenAnotherWindowBecomesActiveOrOnClose)
{
    CVST3PresetBrowser* browser = OpenPresetBrowser(handle, CRect(0, 0, 1, 1));
    ASSERT_NE(browser, nullptr);
    browser->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    winui::PumpPendingMessages();
    EXPECT_EQ(ShownPresetBrowser(), nullptr);

    browser = OpenPresetBrowser(handle, CRect(0, 0, 1, 1));
    ASSERT_NE(browser, nullptr);
    // A second open replaces the first.
    CVST3PresetBrowser* second = OpenPresetBrowser(handle, CRect(5, 5, 6, 6));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ShownPresetBrowser(), second);
    second->SendMessage(WM_CLOSE);
    EXPECT_EQ(ShownPresetBrowser(), nullptr);
}

TEST_F(PresetBrowserTest, StepsWrapAroundAndAFailedSaveIsShown)
{
    EXPECT_EQ(CurrentVst3PresetName(handle), "");
    const struct {
        int direction;
        int32_t expected;
    } steps[] = {{-1, 1}, {1, 0}, {1, 1}, {1, 0}, {-1, 1}};
    for (const auto& step : steps) {
        ASSERT_TRUE(StepVst3Preset(handle, step.direction));
        EXPECT_EQ(handle->currentPreset(), step.expected);
    }
    EXPECT_FLOAT_EQ(handle->GetParameter(testgain3::kGain), 0.7f);

    EXPECT_EQ(RunHeaderFileActionOn(instance, HeaderFileAction::SavePreset, dir.path() + "/missing/x.vstpreset"), -1);
    ASSERT_EQ(boxes.size(), 1u);
    CString failed;
    failed.LoadString(IDS_PLUGIN_FILE_SAVE_FAILED);
    EXPECT_EQ(boxes[0], std::string(failed));
}

} // namespace
