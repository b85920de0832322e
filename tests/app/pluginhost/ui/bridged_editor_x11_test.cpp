// A bridged plug-in's editor from the slot, on a real display: the host's
// hidden owner window and the bridge's frame under it. Run under xvfb-run;
// without a display the test is skipped.
#include "HostFixture.h"

#include "pluginhost/BridgeLibrary.h"
#include "pluginhost/EditorWindows.h"
#include "pluginhostui/EditorWindows.h"
#include "winui/Session.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>
#include <string>
#include <vector>

namespace {

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

std::string NameOf(Display* display, Window window)
{
    char* name = nullptr;
    std::string text;
    if (XFetchName(display, window, &name) && name) {
        text = name;
        XFree(name);
    }
    return text;
}

Window FindNamed(Display* display, Window under, const std::string& name)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count) && children) {
        for (unsigned i = 0; i < count && !found; ++i)
            found = NameOf(display, children[i]) == name ? children[i] : FindNamed(display, children[i], name);
        XFree(children);
    }
    return found;
}

class BridgedEditorX11Test : public HostTest {
protected:
    void SetUp() override
    {
        if (winui::IsHeadless())
            GTEST_SKIP() << "needs a display";
        HostTest::SetUp();
        SetBridgeLibraryPath(QA_BRIDGE_LIBRARY);
        InstallPluginEditorWindows();
    }
    void TearDown() override
    {
        if (!host)
            return;
        HostTest::TearDown();
        InstallPluginEditorWindows(false);
        SetBridgeLibraryPath("");
    }
};

TEST_F(BridgedEditorX11Test, TheBridgesFrameOpensUnderTheHostsHiddenOwner)
{
    AddEntry("Gain32", QA_GAIN32_MODULE);
    PluginInstance* instance = LoadRack(0, "Gain32", QA_GAIN32_MODULE);
    ASSERT_NE(instance, nullptr);
    ASSERT_TRUE(instance->bridged());
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XSetErrorHandler(&IgnoreXError);
    ToggleSlotEditor(*host, 0);
    const std::string ownerTitle = "DummyFor32Editor" + std::to_string(instance->bridgeNumber()) + " ";
    Window owner = 0, frame = 0;
    winui::PumpUntil(
        [&] {
            owner = FindNamed(display, DefaultRootWindow(display), ownerTitle);
            frame = FindNamed(display, DefaultRootWindow(display), "Gain32*");
            return owner != 0 && frame != 0;
        },
        30000);
    ASSERT_NE(owner, 0u) << "the hidden owner has no window on the display";
    ASSERT_NE(frame, 0u);
    Window transientFor = 0;
    ASSERT_TRUE(XGetTransientForHint(display, frame, &transientFor));
    EXPECT_EQ(transientFor, owner);

    // The host's close takes the frame and the owner away.
    ToggleSlotEditor(*host, 0);
    winui::PumpUntil([&] { return FindNamed(display, DefaultRootWindow(display), "Gain32*") == 0; }, 30000);
    EXPECT_EQ(FindNamed(display, DefaultRootWindow(display), "Gain32*"), 0u);
    EXPECT_EQ(instance->editorOpen, 0);
    XCloseDisplay(display);
}

} // namespace
