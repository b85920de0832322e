// Another maker's plug-in editor (X11, from Debian's packages) embedded in
// our slot editor window on a real display: drawn, and turned by the mouse.
// Run under xvfb-run; without a display the test is skipped.
#include "HostFixture.h"

#include "builtin/VstWrapper.h"

#include "pluginhost/EditorWindows.h"
#include "pluginhostui/EditorWindow.h"
#include "pluginhostui/EditorWindows.h"
#include "shellui/PluginHost.h"
#include "winui/NativeHost.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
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

// The first visible slider of a JUCE editor, in screen pixels.
juce::Rectangle<int> FirstSliderOnScreen(juce::Component& editor)
{
    for (int i = 0; i < editor.getNumChildComponents(); ++i) {
        juce::Component* child = editor.getChildComponent(i);
        if (!child->isShowing())
            continue;
        if (dynamic_cast<juce::Slider*>(child))
            return child->getScreenBounds();
        if (const auto inner = FirstSliderOnScreen(*child); !inner.isEmpty())
            return inner;
    }
    return {};
}

// How many distinct colours a part of a screenshot holds: a drawn editor
// has many, an empty window one.
int ColoursIn(const std::string& png, const juce::Rectangle<int>& area)
{
    const juce::Image image = juce::ImageFileFormat::loadFrom(juce::File(png));
    std::set<juce::uint32> colours;
    for (int y = area.getY(); y < area.getBottom(); y += 2)
        for (int x = area.getX(); x < area.getRight(); x += 2)
            colours.insert(image.getPixelAt(x, y).getARGB());
    return static_cast<int>(colours.size());
}

void Drag(int x, int y, int dx, int dy)
{
    char command[320];
    std::snprintf(command, sizeof command,
                  "xdotool mousemove %d %d sleep 0.3 mousemove %d %d sleep 0.3 mousedown 1 sleep 0.3 mousemove %d %d "
                  "sleep 0.2 mousemove %d %d sleep 0.2 mousemove %d %d sleep 0.3 mouseup 1",
                  x + 7, y + 7, x, y, x + dx / 4, y + dy / 4, x + dx / 2, y + dy / 2, x + dx, y + dy);
    std::atomic<bool> done{false};
    std::thread drag([&] {
        RunCommandLine(command);
        done = true;
    });
    winui::PumpUntil([&] { return done.load(); }, 10000);
    drag.join();
    Pump(300);
}

class EditorX11Test : public HostTest {
protected:
    void SetUp() override
    {
        if (winui::IsHeadless())
            GTEST_SKIP() << "needs a display";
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
    if (!std::filesystem::exists(kLspModule))
        GTEST_SKIP() << "needs lsp-plugins-vst";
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

// A built-in effect's own editor in our slot editor window, as a loaded
// plug-in's would be: drawn there, and its knob turned by a mouse drag.
TEST_F(EditorX11Test, ABuiltinsEditorOpensInsideOurEditorWindowAndTakesTheMouse)
{
    const std::string path = dir.path() + "/Dynamics/KavlenLimiter.so";
    AddEntry("KavlenLimiter", path);
    PluginInstance* instance = LoadRack(0, "KavlenLimiter", path);
    ASSERT_NE(instance, nullptr);
    ToggleSlotEditor(*host, 0);
    CVstFXGuiWindow* window = FindEditorWindow(instance);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->HostedChild(), nullptr) << "the effect's own editor, not the generic one";
    const HWND hosted = window->HostedChild()->m_hWnd;
    EXPECT_TRUE(EditorWindowMap::Contains(hosted)) << "keys typed there are the plug-in's, not the frame's shortcuts";
    window->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump(2500);
    ASSERT_NE(winui::HostedNativeWindow(window->HostedChild()->m_hWnd), 0u) << "its window is inside ours";
    auto* wrapper = static_cast<GruelVSTWrapper*>(instance->effect()->object);
    juce::AudioProcessorEditor* editor = wrapper->Processor()->getActiveEditor();
    ASSERT_NE(editor, nullptr);
    const CSize size = window->EditorSize();
    EXPECT_EQ(size.cx, std::max(editor->getWidth(), window->GetBarWidth()));
    EXPECT_EQ(size.cy, editor->getHeight());

    const char* shots = std::getenv("QA_SCREENSHOT_DIR");
    const std::string folder = shots && *shots ? shots : dir.path();
    const std::string shot = folder + "/builtin_editor_embedded.png";
    RunCommandLine("import -window root " + shot);
    CRect child;
    window->HostedChild()->GetWindowRect(&child);
    EXPECT_GT(ColoursIn(shot, {child.left, child.top, child.Width(), child.Height()}), 20) << "drawn";

    const juce::Rectangle<int> knob = FirstSliderOnScreen(*editor);
    ASSERT_FALSE(knob.isEmpty());
    const std::vector<float> before = Parameters(instance);
    // A loaded machine may deliver the press before the editor has taken the
    // pointer's arrival: the drag is tried again, up and across in turn.
    for (int attempt = 0; attempt < 6 && Parameters(instance) == before; ++attempt) {
        Drag(knob.getCentreX(), knob.getCentreY(), attempt % 2 ? 60 : 0, attempt % 2 ? 0 : -60);
        Pump(500);
    }
    RunCommandLine("import -window root " + folder + "/builtin_editor_after_drag.png");
    EXPECT_NE(Parameters(instance), before) << "a drag on its knob changed a parameter";

    ToggleSlotEditor(*host, 0);
    EXPECT_EQ(FindEditorWindow(instance), nullptr);
    EXPECT_FALSE(EditorWindowMap::Contains(hosted));
    EXPECT_EQ(wrapper->Processor()->getActiveEditor(), nullptr) << "the editor goes with our window";
}

} // namespace
