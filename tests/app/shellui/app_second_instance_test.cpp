// A second start of the program, as a process of its own, while this test's
// application runs as the first instance: it hands over its paths and ends.
#include "AppFixture.h"

#include "shellui/WaveEditor.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using AppSecondInstanceTest = AppFixture;

// The program with the arguments, headless; its pid, or -1.
pid_t StartProgram(const std::vector<std::string>& arguments)
{
    std::vector<std::string> texts = {QA_PROGRAM_PATH};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    ::setenv("WINUI_HEADLESS", "1", 1);
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, QA_PROGRAM_PATH, nullptr, nullptr, argv.data(), environ);
    ::unsetenv("WINUI_HEADLESS");
    return failed ? -1 : pid;
}

TEST_F(AppSecondInstanceTest, PathsGoToTheFirstInstanceInOrderAndTheSecondEnds)
{
    ASSERT_TRUE(Start());
    const std::string a = MakeWave("a.wav");
    const std::string b = MakeWave("b.wav");
    const pid_t child = StartProgram({a, "-switch", b});
    ASSERT_GT(child, 0);

    int status = -1;
    const bool ended = winui::PumpUntil(
        [&] {
            if (status == -1 && ::waitpid(child, &status, WNOHANG) != child)
                status = -1;
            return status != -1;
        },
        60000);
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ASSERT_TRUE(ended);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    winui::PumpPendingMessages();

    CQVTMDIFrame* frame = GetMainFrame();
    ASSERT_EQ(frame->CountWaveEditors(), 2);
    EXPECT_STREQ(frame->FindBottomWaveEditor()->GetDocumentPath(), a.c_str());
    EXPECT_STREQ(GetActiveWaveEditor()->GetDocumentPath(), b.c_str());
    EXPECT_TRUE(boxes_.empty());
}

} // namespace
