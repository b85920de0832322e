// Keep-awake requests: the state a thread keeps and answers, whether or not a
// login manager can hold the locks. The bus is made unreachable so the result
// does not depend on the machine.
#include "win32/power.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

class PowerTest : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/qa-power-test", 1); }
    void TearDown() override { ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS"); }

    // Each case on a fresh thread, whose state starts as the system's does.
    template <class F>
    static void OnFreshThread(F body)
    {
        std::thread thread(body);
        thread.join();
    }
};

TEST_F(PowerTest, ContinuousRequestsLastUntilClearedAndAnswerThePreviousState)
{
    OnFreshThread([] {
        EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED), ES_CONTINUOUS);
        EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED),
                  ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
        // A one-off nudge leaves the lasting state as it is.
        EXPECT_EQ(SetThreadExecutionState(ES_DISPLAY_REQUIRED),
                  ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED);
        EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS), ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED);
        EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS), ES_CONTINUOUS);
    });
}

TEST_F(PowerTest, UnknownFlagsFailAndChangeNothing)
{
    OnFreshThread([] {
        SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED);
        EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS | 0x100u), 0u);
        EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS), ES_CONTINUOUS | ES_DISPLAY_REQUIRED);
    });
}

TEST_F(PowerTest, EachThreadKeepsItsOwnState)
{
    OnFreshThread([] {
        SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
        EXECUTION_STATE other = 0;
        std::thread([&other] { other = SetThreadExecutionState(ES_CONTINUOUS); }).join();
        EXPECT_EQ(other, ES_CONTINUOUS);
        EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS), ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
    });
}

// A message bus of our own with no login manager on it: the requests are
// asked and refused, and nothing else changes.
class PowerOnBusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char program[] = "dbus-daemon";
        char session[] = "--session";
        char nofork[] = "--nofork";
        char print[] = "--print-address=1";
        char* argv[] = {program, session, nofork, print, nullptr};
        const int failed = ::posix_spawnp(&daemon_, program, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (failed) {
            ::close(out[0]);
            daemon_ = -1;
            GTEST_SKIP() << "no dbus-daemon here";
        }
        FILE* stream = ::fdopen(out[0], "r");
        char line[512] = {};
        const bool read = std::fgets(line, sizeof line, stream) != nullptr;
        std::fclose(stream);
        ASSERT_TRUE(read);
        std::string address = line;
        while (!address.empty() && (address.back() == '\n' || address.back() == '\r'))
            address.pop_back();
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", address.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
        if (daemon_ > 0) {
            ::kill(daemon_, SIGTERM);
            ::waitpid(daemon_, nullptr, 0);
        }
    }

    pid_t daemon_ = -1;
};

TEST_F(PowerOnBusTest, RequestsWithoutALoginManagerKeepTheStateAndReturnPromptly)
{
    std::thread([] {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED), ES_CONTINUOUS);
        EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS), ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    }).join();
}

} // namespace
