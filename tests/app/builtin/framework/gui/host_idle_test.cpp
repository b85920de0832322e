// A built-in effect inside a program whose own windows run on the same JUCE:
// the editor's idle call must not run the program's timers inside the host
// call (the host's idle of every plug-in would be entered again from within),
// and an effect's GUI must not give the whole program its look.
#include "RecordingListener.h"
#include "TestEffect.h"
#include "builtin/VstWrapper.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

intptr_t NoHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

class CountingTimer : public juce::Timer {
public:
    void timerCallback() override { ++calls; }
    int calls = 0;
};

TEST(HostIdle, TheEditorsIdleLeavesTheProgramsTimersToItsOwnLoop)
{
    const BuiltinIdentity identity{0x74544944, 1, "Kavlen Test", kPlugCategEffect};
    AEffect* effect = (new GruelVSTWrapper(&NoHost, new testeffect::TestProcessor, identity))->getAeffect();
    CountingTimer programTimer;
    programTimer.startTimer(1);
    // The timers' thread runs once the loop has turned; then the timer falls
    // due many times over while the loop does not run.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    programTimer.calls = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0), 0);
    EXPECT_EQ(programTimer.calls, 0) << "the program's timer ran inside the idle call";
    programTimer.stopTimer();
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0);
}

class LookedGUI : public GruelGUI {
public:
    LookedGUI(juce::LookAndFeel* look, IGruelGUIListener* listener) : GruelGUI(look, listener) {}
    int GetNumMeterValues() override { return 0; }
};

TEST(HostIdle, AnEffectsLookStaysTheEffects)
{
    juce::LookAndFeel& programLook = juce::LookAndFeel::getDefaultLookAndFeel();
    juce::LookAndFeel_V4 effectLook;
    RecordingListener listener;
    {
        LookedGUI gui(&effectLook, &listener);
        EXPECT_EQ(&gui.getLookAndFeel(), &effectLook);
        EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), &programLook) << "the program's default look changed";
    }
    EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), &programLook);
}

} // namespace
