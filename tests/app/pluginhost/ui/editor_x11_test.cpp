// Another maker's plug-in editor (X11, from Debian's packages) embedded in
// our slot editor window on a real display: drawn, and turned by the mouse.
// Run under xvfb-run; without a display the test is skipped.
#include "HostFixture.h"

#include "pluginhost/EditorWindows.h"
#include "pluginhostui/EditorWindow.h"
#include "pluginhostui/EditorWindows.h"
#include "winui/NativeHost.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

const std::string kLspModule = std::getenv("QA_X11_MODULE") ? std::getenv("QA_X11_MODULE")
                                                             : "/usr/lib/vst/lsp-plugins/comp-delay-stereo.so";

std::string RunCommandLine(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

void Pump(int ms)
{
    winui::PumpUntil([] { return false; }, ms);
}

std::vector<float> Parameters(PluginInstance* instance)
{
    std::vector<float> values;
    for (int i = 0; i < instance->ParameterCount(); ++i) {
        float v = 0;
        instance->GetParameter(i, &v);
        values.push_back(v);
    }
    return values;
}

class EditorX11Test : public HostTest {
protected:
    void SetUp() override
    {
        if (winui::IsHeadless() || !std::filesystem::exists(kLspModule))
            GTEST_SKIP() << "needs a display and lsp-plugins-vst";
        HostTest::SetUp();
        InstallPluginEditorWindows();
    }
    void TearDown() override
    {
        if (!host)
            return;
        HostTest::TearDown();
        InstallPluginEditorWindows(false);
    }
};

TEST_F(EditorX11Test, LspEditorIsEmbeddedDrawnAndFollowsAMouseDrag)
{
    AddEntry("Comp Delay", kLspModule);
    PluginInstance* instance = LoadRack(0, "Comp Delay", kLspModule);
    ASSERT_NE(instance, nullptr);
    ASSERT_TRUE(instance->effect()->flags & effFlagsHasEditor);
    ToggleSlotEditor(*host, 0);
    CVstFXGuiWindow* window = FindEditorWindow(instance);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->HostedChild(), nullptr) << "the plug-in's own editor, not the generic one";
    EXPECT_NE(window->HostedChild()->NativeParent(), 0u);
    window->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump(3000);

    // The plug-in made its window inside our host window.
    const unsigned long pluginWindow = winui::HostedNativeWindow(window->HostedChild()->m_hWnd);
    if (std::getenv("QA_X11_TRACE")) {
        char id[64];
        std::snprintf(id, sizeof id, "0x%lx", window->HostedChild()->NativeParent());
        std::fprintf(stderr, "host %s\n%s\n", id, RunCommandLine(std::string("xwininfo -tree -id ") + id).c_str());
    }
    ASSERT_NE(pluginWindow, 0u);
    const CSize size = window->EditorSize();
    EXPECT_GT(size.cx, 366 / 2);
    EXPECT_GT(size.cy, 50);

    const char* shots = std::getenv("QA_SCREENSHOT_DIR");
    const std::string folder = shots && *shots ? shots : dir.path();
    RunCommandLine("import -window root " + folder + "/editor_embedded.png");

    // Drags on the editor's knobs (the first row of its layout) until one
    // moves a parameter.
    const std::vector<float> before = Parameters(instance);
    CRect child;
    window->HostedChild()->GetWindowRect(&child);
    bool changed = false;
    for (int dx : {108, 193, 37, 283, 361}) {
        const int x = child.left + dx;
        const int y = child.top + 112;
        char command[320];
        std::snprintf(command, sizeof command,
                      "xdotool mousemove %d %d sleep 0.3 mousedown 1 sleep 0.3 mousemove %d %d sleep 0.2 "
                      "mousemove %d %d sleep 0.2 mousemove %d %d sleep 0.3 mouseup 1",
                      x, y, x, y - 10, x, y - 30, x, y - 50);
        std::atomic<bool> done{false};
        std::thread drag([&] {
            RunCommandLine(command);
            done = true;
        });
        winui::PumpUntil([&] { return done.load(); }, 10000);
        drag.join();
        Pump(300);
        if (Parameters(instance) != before) {
            changed = true;
            break;
        }
    }
    RunCommandLine("import -window root " + folder + "/editor_after_drag.png");
    EXPECT_TRUE(changed) << "no drag over the editor changed a parameter";

    // Closing issues the plug-in's close and leaves it loaded.
    ToggleSlotEditor(*host, 0);
    EXPECT_EQ(FindEditorWindow(instance), nullptr);
    EXPECT_EQ(instance->editorOpen, 0);
    EXPECT_TRUE(host->GetSlot(0).Loaded());
}

} // namespace
