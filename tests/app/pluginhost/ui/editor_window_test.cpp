// The slot editor window on the test gain plug-in (no editor of its own, so
// the generic editor): title, header bar, programs, rename, bank files and
// the generic editor's knob and list.
#include "HostFixture.h"
#include "ScriptedDialog.h"

#include "pluginhost/EditorWindows.h"
#include "pluginhostui/EditorWindow.h"
#include "pluginhostui/EditorWindows.h"
#include "pluginhostui/HeaderBarFiles.h"
#include "resource_pluginhost_ui.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

class EditorWindowTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        InstallPluginEditorWindows();
        AddEntry("ShellTestGain", kGainModule);
        instance = LoadRack(2, "ShellTestGain", kGainModule);
        ASSERT_NE(instance, nullptr);
        ToggleSlotEditor(*host, 2);
        window = FindEditorWindow(instance);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        HostTest::TearDown();
        EXPECT_EQ(FindEditorWindow(instance), nullptr) << "unloading the slot closes its editor";
        InstallPluginEditorWindows(false);
    }
    LRESULT Switch(UINT id, int state = 0)
    {
        return window->SendMessage(UWM_SWITCH_STATE, id, state);
    }

    PluginInstance* instance = nullptr;
    CVstFXGuiWindow* window = nullptr;
};

TEST_F(EditorWindowTest, OpensTitledWithTheSlotAndShowsTheGenericEditor)
{
    std::string title;
    window->GetWindowText(title);
    EXPECT_EQ(title, " 3 : ShellTestGain");
    EXPECT_EQ(instance->editorOpen, 1);
    EXPECT_EQ(window->HostedChild(), nullptr);
    ASSERT_NE(window->GenericChild(), nullptr);
    EXPECT_EQ(window->GetBarWidth(), 366);
    EXPECT_EQ(window->GetBarHeight(), 30);
    CRect client;
    window->GetClientRect(&client);
    EXPECT_EQ(client.Width(), 467);
    EXPECT_EQ(client.Height(), 30 + 73);
    for (UINT id : {120u, 121u, 122u, 123u, 126u, 128u, 129u, 130u})
        EXPECT_NE(window->Switch(id), nullptr) << id;
    EXPECT_EQ(window->Switch(126)->GetCheck(), 1);
    // A second toggle closes it, and the plug-in stays loaded.
    ToggleSlotEditor(*host, 2);
    EXPECT_EQ(FindEditorWindow(instance), nullptr);
    EXPECT_EQ(instance->editorOpen, 0);
    EXPECT_TRUE(host->GetSlot(2).Loaded());
    ToggleSlotEditor(*host, 2);
    window = FindEditorWindow(instance);
    EXPECT_NE(window, nullptr);
}

TEST_F(EditorWindowTest, ProgramMenuStepsAndCommandsFollowThePlugin)
{
    CMenu menu;
    window->BuildProgramMenu(menu);
    ASSERT_EQ(menu.GetMenuItemCount(), instance->ProgramCount());
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        EXPECT_EQ(menu.GetMenuItemID(i), 31000u + static_cast<UINT>(i));
    EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));

    const int last = instance->ProgramCount() - 1;
    Switch(CVstFXGuiWindow::kPreviousProgram);
    EXPECT_EQ(instance->CurrentProgram(), 0) << "no wrap below the first";
    window->SendMessage(WM_COMMAND, 31000 + static_cast<WPARAM>(last), 0);
    EXPECT_EQ(instance->CurrentProgram(), last);
    Switch(CVstFXGuiWindow::kNextProgram);
    EXPECT_EQ(instance->CurrentProgram(), last) << "no wrap past the last";
    Switch(CVstFXGuiWindow::kPreviousProgram);
    EXPECT_EQ(instance->CurrentProgram(), last - 1);
    char name[256] = {};
    instance->GetProgramName(last - 1, name);
    EXPECT_EQ(window->ProgramName(), name);

    // A plug-in that reports a display change is shown anew within a tick.
    instance->SetProgramName(last - 1, "Changed");
    ++instance->displayChangeCount;
    window->SendMessage(WM_TIMER, CVstFXGuiWindow::kDisplayPollTimer, 0);
    EXPECT_EQ(window->ProgramName(), "Changed");
}

TEST_F(EditorWindowTest, RenameTakesTwentyFourCharactersAndEnterStoresThem)
{
    window->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(40, 12));
    CQVTMemoEdit& edit = window->RenameEdit();
    EXPECT_TRUE(edit.IsWindowVisible());
    EXPECT_EQ(edit.GetLimitText(), 24u);
    edit.SetWindowText("Renamed program");
    edit.SendMessage(WM_CHAR, 13, 0);
    EXPECT_FALSE(edit.IsWindowVisible());
    char name[256] = {};
    instance->GetProgramName(instance->CurrentProgram(), name);
    EXPECT_STREQ(name, "Renamed program");
    EXPECT_EQ(window->ProgramName(), "Renamed program");
    // A click elsewhere hides the edit without renaming.
    window->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(40, 12));
    edit.SetWindowText("Not taken");
    window->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(300, 60));
    EXPECT_FALSE(edit.IsWindowVisible());
    EXPECT_EQ(window->ProgramName(), "Renamed program");
}

TEST_F(EditorWindowTest, BypassSwitchBypassesThePlugin)
{
    Switch(CVstFXGuiWindow::kBypass, 0);
    EXPECT_TRUE(instance->bypassed());
    Switch(CVstFXGuiWindow::kBypass, 1);
    EXPECT_FALSE(instance->bypassed());
}

TEST_F(EditorWindowTest, TheInformationSwitchShowsTheInstance)
{
    CRect r;
    window->Switch(CVstFXGuiWindow::kInformation)->GetWindowRect(&r);
    window->ScreenToClient(&r);
    EXPECT_EQ(r, CRect(338, 6, 359, 23));
    std::string name, path, latency;
    ScriptNextDialog([&](CDialog& info) {
        name = DialogText(info, IDC_VST_INFO_NAME);
        path = DialogText(info, IDC_VST_INFO_PATH);
        latency = DialogText(info, IDC_VST_INFO_LATENCY);
    });
    Switch(CVstFXGuiWindow::kInformation);
    EXPECT_EQ(name, "ShellTestGain");
    EXPECT_EQ(path, kGainModule);
    EXPECT_EQ(latency, "0");
}

TEST_F(EditorWindowTest, BanksAndProgramsGoThroughTheFilesAndFailuresAreShown)
{
    const std::string bank = dir.path() + "/mine.fxb";
    instance->SetParameter(1, 0.25f);
    EXPECT_EQ(RunHeaderFileActionOn(instance, HeaderFileAction::SaveBank, bank), 0);
    EXPECT_EQ(instance->presetFolder, dir.path() + "/");
    instance->SetParameter(1, 0.75f);
    EXPECT_EQ(RunHeaderFileActionOn(instance, HeaderFileAction::LoadBank, bank), 0);
    float value = 0;
    instance->GetParameter(1, &value);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_TRUE(boxes.empty());

    const std::string program = dir.path() + "/one.fxp";
    EXPECT_EQ(RunHeaderFileActionOn(instance, HeaderFileAction::SaveProgram, program), 0);
    EXPECT_EQ(RunHeaderFileActionOn(instance, HeaderFileAction::LoadProgram, program), 0);

    struct Case {
        HeaderFileAction action;
        std::string path;
        int result;
        const char* message;
    };
    std::ofstream(dir.path() + "/junk.fxb") << "not a bank at all, not a bank at all";
    const Case cases[] = {
        {HeaderFileAction::LoadBank, dir.path() + "/missing.fxb", -1, "Failed to open file."},
        {HeaderFileAction::LoadBank, dir.path() + "/junk.fxb", -2, "Invalid version."},
        {HeaderFileAction::SaveBank, dir.path() + "/no/such/folder/x.fxb", -1, "Failed to save file."},
    };
    for (const Case& c : cases) {
        boxes.clear();
        EXPECT_EQ(RunHeaderFileActionOn(instance, c.action, c.path), c.result) << c.path;
        ASSERT_EQ(boxes.size(), 1u) << c.path;
        EXPECT_EQ(boxes[0], c.message);
    }
}

TEST_F(EditorWindowTest, GenericEditorShowsAndChangesEveryParameter)
{
    CVstDefEitorChild* generic = window->GenericChild();
    ASSERT_EQ(generic->ParameterList().GetCount(), instance->ParameterCount());
    EXPECT_EQ(generic->ParameterName(), "ON/OFF");
    // The first parameter has no label: its value text still ends in the blank.
    EXPECT_EQ(generic->ValueText().back(), ' ');

    generic->ParameterList().SetCurSel(1);
    generic->SendMessage(WM_COMMAND, MAKEWPARAM(CVstDefEitorChild::kListId, CBN_SELENDOK),
                         reinterpret_cast<LPARAM>(generic->ParameterList().m_hWnd));
    EXPECT_EQ(generic->ParameterName(), "Gain");
    EXPECT_EQ(generic->CurrentParameter(), 1);
    float value = 0;
    instance->GetParameter(1, &value);
    EXPECT_EQ(generic->Knob().GetPos(), static_cast<int>(value * 65536));

    generic->SendMessage(UWM_KNOB_POS, CVstDefEitorChild::kKnobId, 65536);
    instance->GetParameter(1, &value);
    EXPECT_FLOAT_EQ(value, 1.0f);
    char display[256] = {}, label[256] = {};
    instance->Dispatch(effGetParamDisplay, 1, -1, display);
    instance->Dispatch(effGetParamLabel, 1, -1, label);
    EXPECT_EQ(generic->ValueText(), std::string(display) + " " + label);
    EXPECT_EQ(std::string(label), "dB");

    generic->SendMessage(UWM_KNOB_POS, CVstDefEitorChild::kKnobId, 16384);
    instance->GetParameter(1, &value);
    EXPECT_FLOAT_EQ(value, 0.25f);
    // Another control's id changes nothing.
    generic->SendMessage(UWM_KNOB_POS, 7, 0);
    instance->GetParameter(1, &value);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

} // namespace
