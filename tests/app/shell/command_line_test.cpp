#include "shell/CommandLine.h"

#include <gtest/gtest.h>

namespace {

struct RecordingInfo {
    struct Call {
        std::string text;
        BOOL isSwitch;
        BOOL isLast;
        bool operator==(const Call&) const = default;
    };
    void ParseParam(const char* text, BOOL isSwitch, BOOL isLast) { calls.push_back({text, isSwitch, isLast}); }
    std::vector<Call> calls;
};

TEST(CommandLine, SwitchesGoToTheParserAndEverythingElseIsAPath)
{
    const char* argv[] = {"QuorlenAce", "/p", "song one.wav", "-x", "/home/u/take.aif", "-", "./rel/a.wav", "/dde"};
    RecordingInfo info;
    std::vector<std::string> paths;
    ParseCommandLineArgs(static_cast<int>(std::size(argv)), argv, info, paths);
    EXPECT_EQ(paths, (std::vector<std::string>{"song one.wav", "/home/u/take.aif", "./rel/a.wav"}));
    const std::vector<RecordingInfo::Call> expected = {
        {"p", TRUE, FALSE},  {"song one.wav", FALSE, FALSE}, {"x", TRUE, FALSE}, {"/home/u/take.aif", FALSE, FALSE},
        {"", TRUE, FALSE},   {"./rel/a.wav", FALSE, FALSE},  {"dde", TRUE, TRUE},
    };
    EXPECT_EQ(info.calls, expected);
}

TEST(CommandLine, OnlyTheProgramName)
{
    const char* argv[] = {"QuorlenAce"};
    RecordingInfo info;
    std::vector<std::string> paths;
    ParseCommandLineArgs(1, argv, info, paths);
    EXPECT_TRUE(paths.empty());
    EXPECT_TRUE(info.calls.empty());
}

} // namespace
