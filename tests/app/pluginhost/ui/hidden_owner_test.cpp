// Bridged plug-ins' editors: each gets a hidden owner titled with its own
// bridge number, and none of our editor windows; the bridge closing the
// editor clears the flag, so the next open makes a new owner.
#include "HostFixture.h"

#include "pluginhost/BridgeLibrary.h"
#include "pluginhost/EditorWindows.h"
#include "pluginhost/HostCallbacks.h"
#include "pluginhost/PluginInstance.h"
#include "pluginhostui/EditorWindows.h"
#include "pluginhostui/HiddenOwner.h"

namespace {

const std::string kGain32Module = QA_GAIN32_MODULE;

class HiddenOwnerTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        SetBridgeLibraryPath(QA_BRIDGE_LIBRARY);
        InstallPluginEditorWindows();
        AddEntry("Gain32", kGain32Module);
    }
    void TearDown() override
    {
        HostTest::TearDown();
        SetBridgeLibraryPath("");
        InstallPluginEditorWindows(false);
    }
    std::string Title(const CQVTHideFor32* owner)
    {
        std::string title;
        owner->GetWindowText(title);
        return title;
    }
};

TEST_F(HiddenOwnerTest, EachBridgedEditorHasAHiddenOwnerWithItsOwnNumber)
{
    PluginInstance* first = LoadRack(0, "Gain32", kGain32Module);
    PluginInstance* second = LoadRack(1, "Gain32", kGain32Module);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(first->bridged());
    ASSERT_NE(first->bridgeNumber(), second->bridgeNumber());
    ToggleSlotEditor(*host, 0);
    ToggleSlotEditor(*host, 1);
    for (PluginInstance* instance : {first, second}) {
        CQVTHideFor32* owner = FindHiddenOwner(instance);
        ASSERT_NE(owner, nullptr);
        EXPECT_EQ(Title(owner), "DummyFor32Editor" + std::to_string(instance->bridgeNumber()) + " ");
        EXPECT_FALSE(owner->IsWindowVisible());
        EXPECT_EQ(instance->editorOpen, 1);
        EXPECT_EQ(FindEditorWindow(instance), nullptr);
    }
    EXPECT_EQ(HiddenOwnerTitle(3), "DummyFor32Editor3 ");

    // Toggled again, the host closes it: the owner goes at once.
    ToggleSlotEditor(*host, 1);
    EXPECT_EQ(FindHiddenOwner(second), nullptr);
    EXPECT_EQ(second->editorOpen, 0);
    // Unloading the slot closes the other one.
    ASSERT_EQ(host->LoadSlotPlugin("None", "None", 44100, 0, -1), 1);
    EXPECT_EQ(FindHiddenOwner(first), nullptr);
}

TEST_F(HiddenOwnerTest, TheBridgeClosingTheEditorLetsTheNextOpenMakeANewOwner)
{
    PluginInstance* instance = LoadRack(0, "Gain32", kGain32Module);
    ASSERT_NE(instance, nullptr);
    ToggleSlotEditor(*host, 0);
    CQVTHideFor32* owner = FindHiddenOwner(instance);
    ASSERT_NE(owner, nullptr);
    const HWND first = owner->m_hWnd;

    PluginHostCallback(instance->effect(), kBridgeEditorClosed, 0, 0, nullptr, 0.0f);
    EXPECT_EQ(instance->editorOpen, 0);
    ToggleSlotEditor(*host, 0);
    owner = FindHiddenOwner(instance);
    ASSERT_NE(owner, nullptr) << "a new owner at once, the old one not waited for";
    EXPECT_NE(owner->m_hWnd, first);
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_EQ(instance->editorOpen, 1);
    winui::PumpPendingMessages();
    EXPECT_EQ(FindHiddenOwner(instance), owner) << "the old owner's close does not reach the new one";
}

} // namespace
