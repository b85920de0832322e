#include "ShellTestEnvironment.h"
#include "TempDir.h"
#include "shell/HandOver.h"
#include "shell/RuntimeFolder.h"
#include "shell/SingleInstance.h"

#include <gtest/gtest.h>

#include <mutex>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The first instance's frame, as far as the hand-over sees it.
class RecordingSink : public HandOverSink {
public:
    void BringToFront() override
    {
        std::lock_guard lock(mutex_);
        ++fronts_;
    }
    void OnHandOverCommand(WPARAM wParam) override
    {
        std::lock_guard lock(mutex_);
        commands_.push_back(wParam);
        paths_.push_back(ReadHandOverPath());
    }
    int Fronts()
    {
        std::lock_guard lock(mutex_);
        return fronts_;
    }
    std::vector<WPARAM> Commands()
    {
        std::lock_guard lock(mutex_);
        return commands_;
    }
    std::vector<std::string> Paths()
    {
        std::lock_guard lock(mutex_);
        return paths_;
    }

private:
    std::mutex mutex_;
    int fronts_ = 0;
    std::vector<WPARAM> commands_;
    std::vector<std::string> paths_;
};

pid_t StartSecondInstance(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv{const_cast<char*>(QA_SECOND_INSTANCE)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, QA_SECOND_INSTANCE, nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

int ExitCodeOf(pid_t pid)
{
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

int RunSecondInstance(const std::vector<std::string>& arguments)
{
    return ExitCodeOf(StartSecondInstance(arguments));
}

class SingleInstance : public ::testing::Test {
protected:
    TempDir runtime;
    TempDir temp;
    ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtime.path()};
    ScopedEnv tempEnv{"TMPDIR", temp.path()};
};

TEST_F(SingleInstance, OneHolderAtATime)
{
    SingleInstanceMutex first;
    SingleInstanceMutex second;
    EXPECT_FALSE(AcquireSingleInstanceMutex(first, kInstanceMutexName));
    EXPECT_TRUE(first.Held());
    EXPECT_TRUE(AcquireSingleInstanceMutex(second, kInstanceMutexName));
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(RunSecondInstance({}), 11); // held, but nobody listens yet
    RecordingSink sink;
    HandOverReceiver receiver;
    EXPECT_FALSE(receiver.Start(second, sink)); // only the holder serves the endpoint
    first.Release();
    EXPECT_EQ(RunSecondInstance({"/music/a.wav"}), 10); // free again: that start is the first
    EXPECT_FALSE(AcquireSingleInstanceMutex(second, kInstanceMutexName));
}

TEST_F(SingleInstance, TheRuntimeFolderMustBeOursAlone)
{
    EXPECT_EQ(PrivateRuntimeFolder(), runtime.path());
    ASSERT_EQ(::chmod(runtime.path().c_str(), 0755), 0);
    const std::string fallback = temp.file("QuorlenAce-" + std::to_string(::geteuid()));
    EXPECT_EQ(PrivateRuntimeFolder(), fallback);
    struct stat info;
    ASSERT_EQ(::stat(fallback.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Someone put a link where the private folder goes: no folder, no first instance.
    ASSERT_EQ(::rmdir(fallback.c_str()), 0);
    ASSERT_EQ(::symlink(runtime.path().c_str(), fallback.c_str()), 0);
    EXPECT_EQ(PrivateRuntimeFolder(), "");
    SingleInstanceMutex mutex;
    EXPECT_TRUE(AcquireSingleInstanceMutex(mutex, kInstanceMutexName));
}

TEST_F(SingleInstance, ASecondStartHandsOverItsPathsInOrderAndEnds)
{
    SingleInstanceMutex mutex;
    ASSERT_FALSE(AcquireSingleInstanceMutex(mutex, kInstanceMutexName));
    RecordingSink sink;
    HandOverReceiver receiver;
    ASSERT_TRUE(receiver.Start(mutex, sink));

    const std::string fits(kHandOverMappingSize - 1, 'f');   // with its NUL exactly the mapping
    const std::string tooLong(kHandOverMappingSize, 'l');    // its NUL would not fit
    EXPECT_EQ(RunSecondInstance({"/music/one.wav", "-x", "two.wav", "/p", tooLong, "/music/three.aif", fits}), 0);
    EXPECT_EQ(sink.Fronts(), 1);
    EXPECT_EQ(sink.Paths(), (std::vector<std::string>{"/music/one.wav", "two.wav", "/music/three.aif", fits}));
    EXPECT_EQ(sink.Commands(), std::vector<WPARAM>(4, kHandOverCommand));

    EXPECT_EQ(RunSecondInstance({}), 0); // no paths: only to the front
    EXPECT_EQ(sink.Fronts(), 2);
    EXPECT_EQ(sink.Paths().size(), 4u);

    receiver.Stop();
    EXPECT_EQ(RunSecondInstance({"/music/late.wav"}), 11);
}

TEST_F(SingleInstance, SecondStartsAtOnceLoseNoPath)
{
    SingleInstanceMutex mutex;
    ASSERT_FALSE(AcquireSingleInstanceMutex(mutex, kInstanceMutexName));
    RecordingSink sink;
    HandOverReceiver receiver;
    ASSERT_TRUE(receiver.Start(mutex, sink));
    std::vector<pid_t> starts;
    for (const char* who : {"a", "b", "c"}) {
        std::vector<std::string> paths;
        for (int i = 0; i < 6; ++i)
            paths.push_back(std::string("/") + who + "/" + std::to_string(i));
        starts.push_back(StartSecondInstance(paths));
    }
    for (const pid_t pid : starts)
        EXPECT_EQ(ExitCodeOf(pid), 0);
    const std::vector<std::string> paths = sink.Paths();
    ASSERT_EQ(paths.size(), 18u);
    for (const char* who : {"a", "b", "c"}) {
        std::vector<std::string> own;
        for (const std::string& path : paths)
            if (path[1] == who[0])
                own.push_back(path);
        ASSERT_EQ(own.size(), 6u) << who;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(own[static_cast<std::size_t>(i)], std::string("/") + who + "/" + std::to_string(i));
    }
}

TEST_F(SingleInstance, TheMappingMustHoldItsNul)
{
    const std::string mapping = runtime.file(kHandOverMappingName);
    auto store = [&](const std::string& bytes) {
        WriteAllBytes(mapping, std::vector<unsigned char>(bytes.begin(), bytes.end()));
    };
    store(std::string("/a.wav") + std::string(kHandOverMappingSize - 6, '\0'));
    EXPECT_EQ(ReadHandOverPath(), "/a.wav");
    store(std::string(kHandOverMappingSize, 'x'));
    EXPECT_EQ(ReadHandOverPath(), "");
    store("/short\0"); // not the mapping's size
    EXPECT_EQ(ReadHandOverPath(), "");

    WriteAllBytes(runtime.file("elsewhere"), std::vector<unsigned char>(kHandOverMappingSize, 0));
    ASSERT_EQ(::unlink(mapping.c_str()), 0);
    ASSERT_EQ(::symlink(runtime.file("elsewhere").c_str(), mapping.c_str()), 0);
    EXPECT_EQ(ReadHandOverPath(), "");
}

TEST_F(SingleInstance, AnotherUsersProcessReachesNoFirstInstance)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to start a process as another user";
    SingleInstanceMutex mutex;
    ASSERT_FALSE(AcquireSingleInstanceMutex(mutex, kInstanceMutexName));
    RecordingSink sink;
    HandOverReceiver receiver;
    ASSERT_TRUE(receiver.Start(mutex, sink));
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        char* argv[] = {const_cast<char*>(QA_SECOND_INSTANCE), const_cast<char*>("/music/intruder.wav"), nullptr};
        ::execv(QA_SECOND_INSTANCE, argv);
        ::_exit(3);
    }
    EXPECT_EQ(ExitCodeOf(child), 11);
    EXPECT_EQ(sink.Fronts(), 0);
    EXPECT_TRUE(sink.Paths().empty());
}

} // namespace
