// The idle pass of the bars' command states: at once after input, otherwise
// at most once a period, and owed while put off.
#include "shell/CommandUpdatePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Call {
    DWORD now;
    LONG lastInput;
    bool due;
    bool owedAfter;
};

void ExpectCalls(CommandUpdatePacer& pacer, const std::vector<Call>& calls)
{
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Call& call = calls[i];
        EXPECT_EQ(pacer.Due(call.now, call.lastInput), call.due) << "call " << i << " at " << call.now;
        EXPECT_EQ(pacer.Owed(), call.owedAfter) << "call " << i << " at " << call.now;
    }
}

TEST(CommandUpdatePacerTest, TimerTicksWaitForThePeriodAndInputRunsAtOnce)
{
    CommandUpdatePacer pacer(100);
    ExpectCalls(pacer, {
                   {1000, 7, true, false},  // the first pass always runs
                   {1025, 7, false, true},  // a tick with no input since
                   {1050, 7, false, true},
                   {1060, 9, true, false},  // input: at once
                   {1061, 9, false, true},
                   {1159, 9, false, true},
                   {1160, 9, true, false},  // a period after the last pass
                   {1300, 9, true, false},
               });
}

TEST(CommandUpdatePacerTest, TheMillisecondCounterWrapsWithoutStoppingThePasses)
{
    CommandUpdatePacer pacer(100);
    ExpectCalls(pacer, {
                   {0xFFFFFFF0u, 0, true, false},
                   {0x00000010u, 0, false, true}, // 32 ms later
                   {0x00000054u, 0, true, false}, // 100 ms later
               });
}

} // namespace
