// On a display: a built-in effect's editor opened by the host's editor
// opcodes inside an X11 window of the host's chain, mapped and drawn there,
// the chain resized when the editor grows, and gone again on close.
#include "TestEffect.h"
#include "builtin/VstWrapper.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace testeffect;

namespace {

const BuiltinIdentity kIdentity{0x4B745453, 1, "Kavlen Test", kPlugCategEffect};

intptr_t Host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

void RunMessages(int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(ms);
}

struct OnScreenHost : testing::Test {
    OnScreenHost()
    {
        display = XOpenDisplay(nullptr);
        if (!display)
            return;
        const int screen = DefaultScreen(display);
        const auto make = [this, screen](::Window parent, const char* name, int x, int y, int w, int h) {
            const ::Window window = XCreateSimpleWindow(display, parent, x, y, static_cast<unsigned>(w),
                                                        static_cast<unsigned>(h), 0, BlackPixel(display, screen),
                                                        WhitePixel(display, screen));
            XClassHint hint{const_cast<char*>(name), const_cast<char*>(name)};
            XSetClassHint(display, window, &hint);
            XMapWindow(display, window);
            return window;
        };
        mdiClient = make(RootWindow(display, screen), "MDIClient", 0, 0, 800, 600);
        frame = make(mdiClient, "EffectFrame", 20, 20, 340, 240);
        hostWindow = make(frame, "EffectHost", 10, 20, 320, 200);
        XSync(display, False);
        effect = (new GruelVSTWrapper(&Host, new TestProcessor, kIdentity))->getAeffect();
    }
    ~OnScreenHost() override
    {
        if (effect)
            effect->dispatcher(effect, effClose, 0, 0, nullptr, 0);
        if (display) {
            XDestroyWindow(display, mdiClient);
            XCloseDisplay(display);
        }
    }
    intptr_t Call(int32_t opcode, void* ptr = nullptr) { return effect->dispatcher(effect, opcode, 0, 0, ptr, 0); }
    GruelVSTWrapper& Wrapper() { return *static_cast<GruelVSTWrapper*>(effect->object); }

    ::Window Child(::Window parent)
    {
        ::Window root = 0, up = 0, *children = nullptr;
        unsigned count = 0;
        XQueryTree(display, parent, &root, &up, &children, &count);
        const ::Window first = count ? children[0] : 0;
        if (children)
            XFree(children);
        return first;
    }
    juce::Colour PixelOf(::Window window, int x, int y)
    {
        XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return {};
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return juce::Colour(static_cast<juce::uint8>((pixel >> 16) & 0xff), static_cast<juce::uint8>((pixel >> 8) & 0xff),
                            static_cast<juce::uint8>(pixel & 0xff));
    }
    juce::Rectangle<int> SizeOf(::Window window)
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        return {attributes.x, attributes.y, attributes.width, attributes.height};
    }

    Display* display = nullptr;
    ::Window mdiClient = 0, frame = 0, hostWindow = 0;
    AEffect* effect = nullptr;
};

TEST_F(OnScreenHost, OpensTheEditorMappedAndDrawnInsideTheHostWindow)
{
    ASSERT_NE(display, nullptr) << "needs an X display";
    ERect* rect = nullptr;
    ASSERT_NE(Call(effEditGetRect, &rect), 0);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, 320);
    EXPECT_EQ(rect->bottom - rect->top, 200);

    ASSERT_EQ(Call(effEditOpen, reinterpret_cast<void*>(hostWindow)), 1);
    RunMessages(400);
    XSync(display, False);
    const ::Window editorWindow = Child(hostWindow);
    ASSERT_NE(editorWindow, 0u) << "the editor's window is a child of the host's";
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, editorWindow, &attributes);
    EXPECT_EQ(attributes.map_state, IsViewable);
    EXPECT_EQ(attributes.width, 320);
    EXPECT_EQ(PixelOf(hostWindow, 5, 195).getARGB(), kBackground) << "the GUI's background is on the screen";

    // The editor grows: the window chain follows up to the MDI client.
    auto* wrapperComponent = juce::Desktop::getInstance().findComponentAt({0, 0});
    juce::ignoreUnused(wrapperComponent);
    auto* editor = Wrapper().Processor()->getActiveEditor();
    ASSERT_NE(editor, nullptr);
    editor->setSize(360, 230);
    RunMessages(300);
    XSync(display, False);
    EXPECT_EQ(SizeOf(editorWindow).getWidth(), 360);
    EXPECT_EQ(SizeOf(hostWindow).getWidth(), 360);
    EXPECT_EQ(SizeOf(frame).getWidth(), 380) << "the frame keeps its 20 pixels over the host window";
    EXPECT_EQ(SizeOf(frame).getHeight(), 270);
    EXPECT_EQ(SizeOf(mdiClient).getWidth(), 800);

    EXPECT_EQ(Call(effEditClose), 0);
    RunMessages(200);
    XSync(display, False);
    EXPECT_EQ(Child(hostWindow), 0u);
    EXPECT_EQ(Wrapper().Processor()->getActiveEditor(), nullptr);
}

// With an editor open, its 250 ms timer frees a chunk older than 2000 ms.
TEST_F(OnScreenHost, TheEditorsTimerFreesAChunkOnceItIsTwoSecondsOld)
{
    ASSERT_NE(display, nullptr) << "needs an X display";
    ASSERT_EQ(Call(effEditOpen, reinterpret_cast<void*>(hostWindow)), 1);
    void* data = nullptr;
    ASSERT_GT(effect->dispatcher(effect, effGetChunk, 1, 0, &data, 0), 0);
    RunMessages(1200);
    EXPECT_TRUE(Wrapper().HoldsChunk()) << "younger than 2000 ms";
    for (int waited = 0; waited < 20000 && Wrapper().HoldsChunk(); waited += 100)
        RunMessages(100);
    EXPECT_FALSE(Wrapper().HoldsChunk());
    EXPECT_EQ(Call(effEditClose), 0);
}

// Levels that arrive after the editor is on the screen light its meters
// there: what the background thread draws is repainted on the screen.
TEST_F(OnScreenHost, NewLevelsLightTheMetersOnTheScreen)
{
    ASSERT_NE(display, nullptr) << "needs an X display";
    ASSERT_EQ(Call(effEditOpen, reinterpret_cast<void*>(hostWindow)), 1);
    RunMessages(400);
    auto& editor = *static_cast<TestEditor*>(Wrapper().Processor()->getActiveEditor());
    auto& meters = editor.Gui().meters;
    ASSERT_NE(meters.GetMeter(0), nullptr);
    for (int i = 0; i < 2; ++i)
        meters.GetMeter(i)->Ballistics().holdTime = kHoldForever;
    const auto* left = meters.GetMeter(0);
    const int x = 250 + left->getX() + 5, y = 20 + left->getY() + 5;
    const auto isLit = [](juce::Colour c) { return c.getGreen() > 150 && c.getRed() < 40; };
    XSync(display, False);
    EXPECT_FALSE(isLit(PixelOf(hostWindow, x, y))) << "silent so far";

    auto& dsp = static_cast<TestProcessor*>(Wrapper().Processor())->Dsp();
    dsp.left = 1.0f;
    dsp.right = 1.0f;
    bool lit = false;
    for (int waited = 0; waited < 5000 && !lit; waited += 100) {
        RunMessages(100);
        XSync(display, False);
        lit = isLit(PixelOf(hostWindow, x, y));
    }
    EXPECT_TRUE(lit) << "0 dB fills the meter on the screen";
    EXPECT_EQ(Call(effEditClose), 0);
}

TEST_F(OnScreenHost, ReopeningReplacesTheEditorOfAnEarlierGetRect)
{
    ASSERT_NE(display, nullptr) << "needs an X display";
    ERect* rect = nullptr;
    Call(effEditGetRect, &rect);
    auto* first = Wrapper().Processor()->getActiveEditor();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(Call(effEditOpen, reinterpret_cast<void*>(hostWindow)), 1);
    RunMessages(200);
    XSync(display, False);
    EXPECT_NE(Child(hostWindow), 0u);
    EXPECT_EQ(Call(effEditIdle), 0);
    if (const char* shot = std::getenv("QA_BUILTIN_EDITOR_SHOT")) {
        XImage* image = XGetImage(display, hostWindow, 0, 0, 320, 200, AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr);
        juce::Image copy(juce::Image::RGB, 320, 200, true);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                copy.setPixelAt(x, y, juce::Colour(static_cast<juce::uint8>((p >> 16) & 0xff),
                                                   static_cast<juce::uint8>((p >> 8) & 0xff),
                                                   static_cast<juce::uint8>(p & 0xff)));
            }
        XDestroyImage(image);
        juce::File(shot).deleteFile();
        juce::FileOutputStream out{juce::File(shot)};
        juce::PNGImageFormat().writeImageToStream(copy, out);
    }
}

} // namespace
