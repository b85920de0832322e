// The test plug-in's view embedded in an X11 window on a real display: it
// attaches to the window id, runs on the host's run loop, resizes, detaches
// and attaches again. With QA_VST3_SCREENSHOT set, the screen is saved there.
#include "Vst3Fixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace Steinberg;

namespace {

class OnScreen : public Vst3Test {
protected:
    void SetUp() override
    {
        Vst3Test::SetUp();
        display = XOpenDisplay(nullptr);
        if (!display)
            GTEST_SKIP() << "no display";
        parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 40, 40, 360, 240, 0, 0, 0xC0C0C0);
        XStoreName(display, parent, " 1 : QA Gain3");
        XMapWindow(display, parent);
        XSync(display, False);
    }
    void TearDown() override
    {
        if (display) {
            XDestroyWindow(display, parent);
            XCloseDisplay(display);
        }
    }
    void* ParentId() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(parent)); }

    Display* display = nullptr;
    Window parent = 0;
};

std::vector<Window> Children(Display* display, Window window)
{
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display, window, &root, &up, &children, &count);
    std::vector<Window> list(children, children + count);
    if (children)
        XFree(children);
    return list;
}

int ChildCount(Display* display, Window window)
{
    return static_cast<int>(Children(display, window).size());
}

// The plug-in makes and ends its window on a connection of its own, which the
// server may read after ours: the count is awaited, not read once.
bool ChildCountBecomes(Display* display, Window window, int count)
{
    return winui::PumpUntil([&] { return ChildCount(display, window) == count; }, 5000);
}

} // namespace

TEST_F(OnScreen, TheViewEmbedsInTheWindowAndRunsOnTheHostsLoop)
{
    auto handle = Open();
    ASSERT_EQ(opened, 1);
    ERect* rect = nullptr;
    ASSERT_EQ(handle->dispatcher(effEditGetRect, 0, 0, &rect, 0), 1);
    ASSERT_EQ(handle->dispatcher(effEditOpen, 0, 0, ParentId(), 0), 1);
    EXPECT_TRUE(handle->editorFrame()->attached());
    EXPECT_TRUE(ChildCountBecomes(display, parent, 1));
    handle->SetParameter(0, 0.75f);
    const int ticks = module.timerTicks();
    // An exposure the view hears of through its connection's descriptor.
    XClearArea(display, Children(display, parent).at(0), 0, 0, 0, 0, True);
    XFlush(display);
    const bool ran = winui::PumpUntil([&] { return module.timerTicks() > ticks + 3 && module.descriptorCalls() > 0; }, 5000);
    ASSERT_TRUE(ran) << module.timerTicks() << " ticks, " << module.descriptorCalls() << " descriptor calls";
    EXPECT_EQ(handle->editorFrame()->runLoop().timerCount(), 1u);
    EXPECT_EQ(handle->editorFrame()->runLoop().handlerCount(), 1u);

    if (const char* shot = std::getenv("QA_VST3_SCREENSHOT")) {
        XSync(display, False);
        Pump(300);
        const std::string command = std::string("import -window root '") + shot + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    // Closing detaches the same view; opening again attaches it once more.
    IPlugView* view = handle->editorFrame()->view();
    handle->dispatcher(effEditClose, 0, 0, nullptr, 0);
    EXPECT_EQ(handle->editorFrame()->runLoop().timerCount(), 0u);
    XSync(display, False);
    EXPECT_TRUE(ChildCountBecomes(display, parent, 0));
    ASSERT_EQ(handle->dispatcher(effEditOpen, 0, 0, ParentId(), 0), 1);
    EXPECT_EQ(handle->editorFrame()->view(), view);
    handle->ResizeEditor(300, 150);
    XSync(display, False);
    ERect* resized = nullptr;
    ASSERT_EQ(handle->dispatcher(effEditGetRect, 0, 0, &resized, 0), 1);
    EXPECT_EQ(resized->right, 300);
    EXPECT_EQ(resized->bottom, 150);
    handle->dispatcher(effEditClose, 0, 0, nullptr, 0);
}

TEST_F(OnScreen, APeerClientsViewPaintsInTheWindowThroughTheHostsLoop)
{
    auto handle = Open(QA_JUCE_GAIN3_BUNDLE, "QA JuceGain3");
    ASSERT_EQ(opened, 1);
    ERect* rect = nullptr;
    ASSERT_EQ(handle->dispatcher(effEditGetRect, 0, 0, &rect, 0), 1);
    ASSERT_EQ(handle->dispatcher(effEditOpen, 0, 0, ParentId(), 0), 1);
    EXPECT_TRUE(handle->editorFrame()->attached());
    // The view paints only from the framework's own loop, which runs on ours.
    const auto painted = [&] {
        XImage* image = XGetImage(display, parent, 5, 5, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return false;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return pixel == 0x006400; // dark green
    };
    EXPECT_TRUE(winui::PumpUntil(painted, 10000));
    EXPECT_GE(handle->editorFrame()->runLoop().handlerCount() + handle->editorFrame()->runLoop().timerCount(), 1u);
    if (const char* shot = std::getenv("QA_VST3_SCREENSHOT")) {
        std::string path = shot;
        path.insert(std::min(path.rfind('.'), path.size()), "-peer");
        const std::string command = "import -window root '" + path + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
    handle->dispatcher(effEditClose, 0, 0, nullptr, 0);
    XSync(display, False);
    EXPECT_TRUE(ChildCountBecomes(display, parent, 0));
}
