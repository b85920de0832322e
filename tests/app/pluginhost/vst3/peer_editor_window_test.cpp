// The peer framework's VST 3 view inside the program's own editor windows
// (a slot's editor window and the effect dialog) on a display server of the
// tests' own: it attaches to the window's native child, paints from the
// host's run loop on the UI thread, grows the window when a click makes the
// view larger, and lets go of the loop and the child when the window closes.
#include "TempDir.h"

#include "pluginhost/EditorWindows.h"
#include "pluginhost/PluginHost.h"
#include "pluginhost/PluginInstance.h"
#include "pluginhostui/EditorWindow.h"
#include "pluginhostui/EditorWindows.h"
#include "pluginhostui/EffectApply.h"
#include "pluginhostui/EffectDialog.h"
#include "vst3host/VSTHandle.h"

#include "winui/NativeHost.h"
#include "winui/Session.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

const std::string kPeerBundle = QA_JUCE_GAIN3_BUNDLE;
constexpr char kPeerClass[] = "QA JuceGain3";
constexpr unsigned long kViewColour = 0x006400; // the view's dark green

int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

class PeerEditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("HOME", home.path().c_str(), 1);
        host = std::make_unique<PluginHost>();
        SetPluginHost(host.get());
        InstallPluginEditorWindows();
        previous = winui::SetMessageBoxResponder([this](const winui::MessageBoxRequest& box) {
            boxes.push_back(box.text);
            return IDOK;
        });
        PluginListEntry entry;
        entry.name = kPeerClass;
        entry.path = kPeerBundle;
        entry.kind = 0;
        entry.isVst3 = 1;
        host->PluginList().push_back(entry);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        XSetErrorHandler(&IgnoreXError);
    }
    void TearDown() override
    {
        InstallPluginEditorWindows(false);
        SetPluginHost(nullptr);
        host.reset();
        winui::SetMessageBoxResponder(previous);
        if (display)
            XCloseDisplay(display);
    }

    // The colour the display shows at a point of the native child.
    unsigned long PixelOf(unsigned long window, int x, int y)
    {
        XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return ~0ul;
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }
    bool Paints(unsigned long window, int x, int y)
    {
        return winui::PumpUntil([&] { return PixelOf(window, x, y) == kViewColour; }, 15000);
    }
    // A press and release inside a window, placed by the display server
    // itself, from a helper process; again while grown() does not hold, as
    // a user clicks again when a loaded machine drops the first click.
    bool ClickUntil(unsigned long window, const std::function<bool()>& grown)
    {
        const std::string command =
            "xdotool mousemove --window " + std::to_string(window) + " 60 60 click 1 >/dev/null 2>&1";
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (std::system(command.c_str()) != 0)
                return false;
            if (winui::PumpUntil(grown, 8000))
                return true;
        }
        return false;
    }
    VST3Editor* Frame(PluginInstance* instance) { return instance->vst3()->editorFrame(); }
    // The view let go of the loop and of the host's child window.
    void ExpectReleased(PluginInstance* instance)
    {
        EXPECT_FALSE(Frame(instance)->attached());
        EXPECT_EQ(Frame(instance)->runLoop().timerCount(), 0u);
        EXPECT_EQ(Frame(instance)->runLoop().handlerCount(), 0u);
        EXPECT_EQ(instance->editorOpen, 0);
    }
    void Screenshot(const std::string& name)
    {
        if (const char* folder = std::getenv("QA_SCREENSHOT_DIR")) {
            const std::string command = "import -window root '" + std::string(folder) + "/" + name + "'";
            EXPECT_EQ(std::system(command.c_str()), 0);
        }
    }

    TempDir home;
    std::unique_ptr<PluginHost> host;
    std::vector<std::string> boxes;
    winui::MessageBoxResponder previous;
    Display* display = nullptr;
};

} // namespace

TEST_F(PeerEditorWindowTest, TheSlotEditorWindowHoldsTheViewGrowsWithItAndLetsItGo)
{
    ASSERT_EQ(host->LoadSlotPlugin(kPeerBundle, kPeerClass, 44100, 0, -1), 1) << (boxes.empty() ? "" : boxes[0]);
    PluginInstance* instance = host->GetSlot(0).instance.get();
    ASSERT_NE(instance->vst3(), nullptr);
    ASSERT_TRUE(instance->effect()->flags & effFlagsHasEditor);

    // Opened twice: a view closed once attaches again to a new child.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ToggleSlotEditor(*host, 0);
        CVstFXGuiWindow* window = FindEditorWindow(instance);
        ASSERT_NE(window, nullptr);
        CVstEitorChild* child = window->HostedChild();
        ASSERT_NE(child, nullptr) << "the plug-in's own view, not the generic editor";
        // Without a main frame to centre on, the window would start off the screen.
        window->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        EXPECT_TRUE(Frame(instance)->attached());
        EXPECT_EQ(Frame(instance)->parent(), reinterpret_cast<void*>(static_cast<uintptr_t>(child->NativeParent())));
        ERect* rect = nullptr;
        ASSERT_EQ(instance->Dispatch(effEditGetRect, 0, 0, &rect), 1);
        EXPECT_EQ(window->EditorSize().cy, rect->bottom - rect->top) << "sized from the view";
        EXPECT_NE(winui::HostedNativeWindow(child->m_hWnd), 0u) << "the view's window sits in our child";
        EXPECT_TRUE(Paints(child->NativeParent(), 5, 5)) << "painted from the host's loop";
        EXPECT_GE(Frame(instance)->runLoop().timerCount() + Frame(instance)->runLoop().handlerCount(), 1u);
        // A click makes the view ask for 320 x 160; the window follows.
        if (round == 0) {
            Screenshot("vst3_slot_editor.png");
            EXPECT_EQ(window->EditorSize().cy, 120);
            EXPECT_TRUE(ClickUntil(child->NativeParent(), [&] { return window->EditorSize().cy == 160; }));
            CRect grown;
            child->GetClientRect(&grown);
            EXPECT_EQ(grown.Height(), 160);
            EXPECT_GE(grown.Width(), 320);
            ASSERT_EQ(instance->Dispatch(effEditGetRect, 0, 0, &rect), 1);
            EXPECT_EQ(rect->right - rect->left, 320);
            EXPECT_EQ(rect->bottom - rect->top, 160);
            EXPECT_TRUE(Paints(child->NativeParent(), 300, 150)) << "the grown part is the view's";
        }

        ToggleSlotEditor(*host, 0);
        EXPECT_EQ(FindEditorWindow(instance), nullptr);
        ExpectReleased(instance);
        EXPECT_TRUE(host->GetSlot(0).Loaded());
    }
}

TEST_F(PeerEditorWindowTest, TheEffectDialogHoldsTheViewGrowsWithItAndLetsItGo)
{
    ASSERT_EQ(host->LoadPreviewPlugin(kPeerBundle, kPeerClass, 44100), 1) << (boxes.empty() ? "" : boxes[0]);
    PluginInstance* instance = host->GetSlot(kPreviewSlot).instance.get();
    ASSERT_NE(instance->vst3(), nullptr);
    CQVVSTFXEDitorDlg* dialog = OpenPreviewEffectDialog(nullptr, -1, -1, kEffectBothChannels);
    ASSERT_NE(dialog, nullptr);
    CVstEitorChild* child = dialog->HostedChild();
    ASSERT_NE(child, nullptr) << "the plug-in's own view, not the generic editor";
    dialog->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(Frame(instance)->attached());
    EXPECT_TRUE(Paints(child->NativeParent(), 5, 5));
    Screenshot("vst3_effect_dialog.png");

    CRect frame;
    dialog->GetWindowRect(&frame);
    EXPECT_TRUE(ClickUntil(child->NativeParent(), [&] {
        CRect now;
        child->GetClientRect(&now);
        return now.Height() == 160;
    }));
    CRect grownFrame;
    dialog->GetWindowRect(&grownFrame);
    EXPECT_EQ(grownFrame.Height(), frame.Height() + 40);
    EXPECT_TRUE(Paints(child->NativeParent(), 300, 150));

    dialog->Close();
    EXPECT_EQ(ActiveEffectDialog(), nullptr);
    ExpectReleased(instance);
}
