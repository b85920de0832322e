// The transport state machine and what the bases answer on their own.
#include <gtest/gtest.h>

#include "TransportTestOperation.h"

namespace {

struct Manager : CQVTBaseFilterManager {};

using State = CQVTBaseFilterManager::State;

TEST(TransportState, NewManagerIsClosed)
{
    Manager m;
    EXPECT_EQ(m.GetState(), CQVTBaseFilterManager::StateClosed);
    EXPECT_EQ(m.CanPlay(), 0);
    EXPECT_EQ(m.CanStop(), 0);
    EXPECT_EQ(m.CanPause(), 0);
    EXPECT_EQ(m.IsInitialized(), 0);
    EXPECT_EQ(m.NewStop(), 0);
    EXPECT_EQ(m.GetState(), CQVTBaseFilterManager::StateClosed);
    EXPECT_EQ(m.NewStart(), 1);
    EXPECT_EQ(m.GetState(), CQVTBaseFilterManager::StateRunning);
    EXPECT_EQ(m.NewStart(), 0);
    EXPECT_EQ(m.NewStop(), 1);
    EXPECT_EQ(m.GetState(), CQVTBaseFilterManager::StateStopped);
    EXPECT_EQ(m.NewStop(), 0);
}

TEST(TransportState, TransitionsAndTestsFromEveryState)
{
    struct Case {
        State from;
        int start, stop;                  // results of NewStart, NewStop
        State afterStart, afterStop;
        int canPlay, canStop, canPause, initialized;
    };
    const Case cases[] = {
        {CQVTBaseFilterManager::StateClosed, 1, 0, CQVTBaseFilterManager::StateRunning,
         CQVTBaseFilterManager::StateClosed, 0, 0, 0, 0},
        {CQVTBaseFilterManager::StateStopped, 1, 0, CQVTBaseFilterManager::StateRunning,
         CQVTBaseFilterManager::StateStopped, 1, 0, 1, 1},
        {CQVTBaseFilterManager::StatePaused, 1, 1, CQVTBaseFilterManager::StateRunning,
         CQVTBaseFilterManager::StateStopped, 1, 1, 0, 1},
        {CQVTBaseFilterManager::StateRunning, 0, 1, CQVTBaseFilterManager::StateRunning,
         CQVTBaseFilterManager::StateStopped, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        Manager m;
        *m.GetStatePointer() = c.from;
        EXPECT_EQ(m.CanPlay(), c.canPlay);
        EXPECT_EQ(m.CanStop(), c.canStop);
        EXPECT_EQ(m.CanPause(), c.canPause);
        EXPECT_EQ(m.IsInitialized(), c.initialized);
        EXPECT_EQ(m.NewStart(), c.start);
        EXPECT_EQ(m.GetState(), c.afterStart);

        *m.GetStatePointer() = c.from;
        EXPECT_EQ(m.NewStop(), c.stop);
        EXPECT_EQ(m.GetState(), c.afterStop);
    }
}

TEST(TransportState, CopiesTakeTheState)
{
    Manager running;
    running.NewStart();
    Manager copy(running);
    EXPECT_EQ(copy.GetState(), CQVTBaseFilterManager::StateRunning);
    Manager closed;
    copy = closed;
    EXPECT_EQ(copy.GetState(), CQVTBaseFilterManager::StateClosed);
}

TEST(TransportState, BaseQueriesAnswerZeroAndTouchNothing)
{
    TestOperation op;
    CQVTBaseFilterManager& base = op;
    int out = 77;
    EXPECT_EQ(base.GetMeter(), 0);
    EXPECT_EQ(base.GetCurrentTick(), 0u);
    EXPECT_EQ(base.GetCurrentSample(&out, 1, 2), 0u);
    EXPECT_EQ(base.GetCurrentSample64(&out, 1, 2), 0);
    EXPECT_EQ(base.GetCurrentRecSample(&out, 1), 0u);
    EXPECT_EQ(base.GetCurrentRecSample64(&out, 1), 0);
    EXPECT_EQ(out, 77);
    EXPECT_EQ(op.SetLibraryEffect(nullptr), 0);
    EXPECT_EQ(op.NotifyEnd(), 0);
}

TEST(TransportState, InformationRecordPointsIntoTheOperation)
{
    TestOperation op;
    IMMWAVEOPERATIONINFOSTRUCT* info = op.GetWaveOperationInfoStructPtr();
    EXPECT_EQ(info->trans, op.GetTransStructPtr());
    EXPECT_NE(info->format, nullptr);
    EXPECT_EQ(info->value, 0u);
    EXPECT_EQ(info->sampleRate, 0);
    op.InitMeters(48000, 4, 2, nullptr, 256);
    EXPECT_EQ(info->sampleRate, 48000);
}

}  // namespace
