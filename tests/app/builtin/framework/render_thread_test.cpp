// The shared drawing thread: every drawer renders on it, one after another,
// a stop waits for a render in progress, a drawer of no size keeps its last
// image, and the thread goes with the last built-in effect.
#include "TableDefs.h"
#include "builtin/BuiltinEntry.h"
#include "builtin/CachedImageDrawer.h"
#include "builtin/TimeSliceThreadSingleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

class TestDrawer : public juce::Component, public CachedImageDrawer {
public:
    // The first render comes a period after the drawer is made, long after it is complete.
    explicit TestDrawer(juce::Colour colour, int periodMs = 20) : CachedImageDrawer(periodMs), colour_(colour) {}
    ~TestDrawer() override { Stop(); }

    bool RenderImage(juce::Graphics& g) override
    {
        renderThread.store(juce::Thread::getCurrentThreadId());
        rendering.store(true);
        while (holdRender.load())
            std::this_thread::sleep_for(1ms);
        g.fillAll(colour_);
        renders.fetch_add(1);
        rendering.store(false);
        return true;
    }

    std::atomic<int> renders{0};
    std::atomic<bool> rendering{false};
    std::atomic<bool> holdRender{false};
    std::atomic<juce::Thread::ThreadID> renderThread{nullptr};

private:
    juce::Colour colour_;
};

// True once the condition held within two seconds.
template <typename Condition>
bool Eventually(Condition condition)
{
    for (int i = 0; i < 400; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(5ms);
    }
    return condition();
}

class RenderThreadTest : public ::testing::Test {
protected:
    void TearDown() override { TimeSliceThreadSingleton::DeleteInstance(); }
    juce::ScopedJuceInitialiser_GUI juce_;
};

} // namespace

TEST_F(RenderThreadTest, AllDrawersRenderOnTheOneNamedThread)
{
    TimeSliceThreadSingleton* thread = TimeSliceThreadSingleton::getInstance();
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(TimeSliceThreadSingleton::getInstance(), thread);
    EXPECT_EQ(thread->getThreadName(), "KavlenTimeSliceThread");
    EXPECT_TRUE(thread->isThreadRunning());

    TestDrawer red(juce::Colours::red), blue(juce::Colours::blue);
    red.setSize(8, 6);
    blue.setSize(4, 4);
    ASSERT_TRUE(Eventually([&] { return red.renders >= 3 && blue.renders >= 3; }));
    EXPECT_EQ(red.renderThread.load(), thread->getThreadId());
    EXPECT_EQ(blue.renderThread.load(), thread->getThreadId());
    EXPECT_NE(thread->getThreadId(), juce::Thread::getCurrentThreadId());

    // Paint copies the last finished image.
    const juce::Image last = red.LastImage();
    ASSERT_TRUE(last.isValid());
    EXPECT_EQ(last.getWidth(), 8);
    EXPECT_EQ(last.getPixelAt(3, 3), juce::Colours::red);
    juce::Image canvas(juce::Image::ARGB, 8, 6, true, juce::SoftwareImageType());
    {
        juce::Graphics g(canvas);
        red.PaintCachedImage(g);
    }
    EXPECT_EQ(canvas.getPixelAt(7, 5), juce::Colours::red);
}

TEST_F(RenderThreadTest, StopWaitsForTheRenderInProgressAndStartResumes)
{
    TestDrawer drawer(juce::Colours::green);
    drawer.setSize(4, 4);
    drawer.holdRender = true;
    ASSERT_TRUE(Eventually([&] { return drawer.rendering.load(); }));
    std::thread release([&] {
        std::this_thread::sleep_for(50ms);
        drawer.holdRender = false;
    });
    drawer.Stop();
    EXPECT_FALSE(drawer.rendering.load()) << "Stop returned while the render ran";
    release.join();
    EXPECT_FALSE(drawer.IsRegistered());
    const int stopped = drawer.renders;
    std::this_thread::sleep_for(80ms);
    EXPECT_EQ(drawer.renders, stopped) << "a stopped drawer is not drawn";
    drawer.Stop();
    EXPECT_FALSE(drawer.IsRegistered());

    drawer.Start();
    drawer.Start();
    EXPECT_TRUE(drawer.IsRegistered());
    EXPECT_EQ(TimeSliceThreadSingleton::getInstance()->getNumClients(), 1) << "a second Start adds nothing";
    EXPECT_TRUE(Eventually([&] { return drawer.renders > stopped; }));
}

TEST_F(RenderThreadTest, ADrawerOfNoSizeKeepsItsImageAndStaysScheduled)
{
    TestDrawer drawer(juce::Colours::white);
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(drawer.renders, 0);
    EXPECT_FALSE(drawer.LastImage().isValid());
    drawer.setSize(5, 3);
    ASSERT_TRUE(Eventually([&] { return drawer.renders > 0; }));
    drawer.setSize(0, 0);
    std::this_thread::sleep_for(40ms);
    const int hidden = drawer.renders;
    std::this_thread::sleep_for(80ms);
    EXPECT_EQ(drawer.renders, hidden);
    EXPECT_EQ(drawer.LastImage().getWidth(), 5);
    drawer.setSize(2, 2);
    EXPECT_TRUE(Eventually([&] { return drawer.LastImage().getWidth() == 2; }));
}

TEST_F(RenderThreadTest, TheThreadGoesWithTheLastEffectAndComesBackWithTheNextDrawer)
{
    static const Soup::ParameterDescriptorRow descriptors[] = {{"", "", "Gain", Soup::kDefaultInUnits, 0.0f, {0, 1, 0, 0}}};
    static const Soup::ParameterLawRow laws[] = {{-12.0f, 12.0f, Soup::kLawLinear, 0, false}};
    static const Soup::ParameterDisplayRow displays[] = {{3, false, false, 3, 1, 0, nullptr}};
    static TableDefs defs("Kavlen Drawn", descriptors, laws, displays);
    struct Processor : QVTAudioProcessor {
        Processor() : QVTAudioProcessor(new GruelDSP, defs) {}
        const juce::String getName() const override { return "Kavlen Drawn"; }
        juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    };
    const BuiltinIdentity identity{0x4B764454, 360, "Kavlen Drawn", kPlugCategEffect};
    auto host = [](AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) -> intptr_t {
        return opcode == audioMasterVersion ? 2400 : 0;
    };
    AEffect* first = builtin::CreateVSTInstance(host, [] { return new Processor; }, identity);
    AEffect* second = builtin::CreateVSTInstance(host, [] { return new Processor; }, identity);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    TimeSliceThreadSingleton* thread = TimeSliceThreadSingleton::getInstance();
    first->dispatcher(first, effClose, 0, 0, nullptr, 0);
    EXPECT_EQ(TimeSliceThreadSingleton::getInstance(), thread) << "one effect is still open";
    second->dispatcher(second, effClose, 0, 0, nullptr, 0);

    TestDrawer drawer(juce::Colours::black);
    drawer.setSize(2, 2);
    EXPECT_TRUE(Eventually([&] { return drawer.renders > 0; }));
    EXPECT_TRUE(TimeSliceThreadSingleton::getInstance()->isThreadRunning());
}
