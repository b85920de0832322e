#include "HelperOpenToAll.h"
#include "ShellTestEnvironment.h"
#include "TempDir.h"
#include "shell/HandOver.h"
#include "shell/RuntimeFolder.h"
#include "shell/SingleInstance.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <functional>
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

pid_t StartSecondInstance(const std::vector<std::string>& arguments, const std::string& folder = "",
                          int output = -1)
{
    std::vector<char*> argv{const_cast<char*>(QA_SECOND_INSTANCE)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (!folder.empty())
        ::posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (output >= 0)
        ::posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, QA_SECOND_INSTANCE, &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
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

// A second start in the folder: its exit code and the lines it wrote.
struct SecondStart {
    int exitCode;
    std::vector<std::string> refused;
};
SecondStart RunSecondInstanceIn(const std::string& folder, const std::vector<std::string>& arguments)
{
    int out[2];
    if (::pipe(out) != 0)
        return {-1, {}};
    const pid_t pid = StartSecondInstance(arguments, folder, out[1]);
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(out[0]);
    SecondStart start{ExitCodeOf(pid), {}};
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        start.refused.push_back(text.substr(at, end - at));
    return start;
}

class SingleInstance : public ::testing::Test {
protected:
    TempDir runtime;
    TempDir temp;
    TempDir cache;
    TempDir home;
    ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtime.path()};
    ScopedEnv tempEnv{"TMPDIR", temp.path()};
    ScopedEnv cacheEnv{"XDG_CACHE_HOME", cache.path()};
    ScopedEnv homeEnv{"HOME", home.path()};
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
    // Not the runtime folder, and never a name in the shared temp folder.
    const std::string fallback = PrivateRuntimeFolder();
    ASSERT_EQ(fallback.rfind(cache.path() + "/QuorlenAce-runtime-", 0), 0u) << fallback;
    struct stat info;
    ASSERT_EQ(::lstat(fallback.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(PrivateRuntimeFolder(), fallback);

    // Whatever is wrong with the cache folder's name, the next place is taken.
    const std::string name = fallback.substr(cache.path().size());
    const std::string next = home.path() + "/.cache" + name;
    const bool root = ::geteuid() == 0;
    const struct {
        const char* what;
        std::function<bool()> spoil;
    } cases[] = {
        {"a link to a folder of ours", [&] { return ::symlink(runtime.path().c_str(), fallback.c_str()) == 0; }},
        {"open to others", [&] { return ::mkdir(fallback.c_str(), 0755) == 0 && ::chmod(fallback.c_str(), 0755) == 0; }},
        {"made by another user",
         [&] { return root && ::mkdir(fallback.c_str(), 0700) == 0 && ::chown(fallback.c_str(), 65534, 65534) == 0; }},
        {"in a cache folder others can write in",
         [&] { return ::mkdir(fallback.c_str(), 0700) == 0 && ::chmod(cache.path().c_str(), 0777) == 0; }},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(fallback);
        ::chmod(cache.path().c_str(), 0700);
        if (!c.spoil()) {
            EXPECT_TRUE(!root && std::string(c.what) == "made by another user") << c.what;
            continue;
        }
        EXPECT_EQ(PrivateRuntimeFolder(), next) << c.what;
    }
    ::chmod(cache.path().c_str(), 0700);
}

TEST_F(SingleInstance, ASecondStartHandsOverItsPathsInOrderAndEnds)
{
    SingleInstanceMutex mutex;
    ASSERT_FALSE(AcquireSingleInstanceMutex(mutex, kInstanceMutexName));
    RecordingSink sink;
    HandOverReceiver receiver;
    ASSERT_TRUE(receiver.Start(mutex, sink));

    // Relative paths name files of the second start's folder; a path too
    // long for any open, as given or once made absolute, goes back to it.
    const std::string folder = temp.path();
    const std::string fits = "/music/" + std::string(MAX_PATH - 8, 'f');    // 259 bytes
    const std::string tooLong = "/music/" + std::string(MAX_PATH - 7, 'l'); // 260 bytes
    const std::string mapping(kHandOverMappingSize, 'm');                // not even the mapping holds it
    const std::string longOnceJoined(MAX_PATH - folder.size() - 1, 'j'); // 260 bytes with the folder
    const SecondStart start = RunSecondInstanceIn(
        folder, {"/music/one.wav", "-x", "two.wav", "/p", tooLong, "./sub/../three.aif", fits, mapping, longOnceJoined});
    EXPECT_EQ(start.exitCode, 0);
    EXPECT_EQ(sink.Fronts(), 1);
    EXPECT_EQ(sink.Paths(),
              (std::vector<std::string>{"/music/one.wav", folder + "/two.wav", folder + "/sub/../three.aif", fits}));
    EXPECT_EQ(sink.Commands(), std::vector<WPARAM>(4, kHandOverCommand));
    EXPECT_EQ(start.refused, (std::vector<std::string>{tooLong, folder + "/" + mapping, folder + "/" + longOnceJoined}));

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
    const HelperOpenToAll helper(QA_SECOND_INSTANCE, QA_BUILD_TREE);
    if (helper.program().empty())
        GTEST_SKIP() << "the helper program could not be placed where another user can start it";
    const std::string libraryPath = "LD_LIBRARY_PATH=" + helper.folder();
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "LD_LIBRARY_PATH=", 16) != 0)
            environment.push_back(*entry);
    environment.push_back(const_cast<char*>(libraryPath.c_str()));
    environment.push_back(nullptr);
    SingleInstanceMutex mutex;
    ASSERT_FALSE(AcquireSingleInstanceMutex(mutex, kInstanceMutexName));
    RecordingSink sink;
    HandOverReceiver receiver;
    ASSERT_TRUE(receiver.Start(mutex, sink));
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        char* argv[] = {const_cast<char*>(helper.program().c_str()), const_cast<char*>("/music/intruder.wav"),
                        nullptr};
        ::execve(helper.program().c_str(), argv, environment.data());
        ::_exit(3);
    }
    EXPECT_EQ(ExitCodeOf(child), 11);
    EXPECT_EQ(sink.Fronts(), 0);
    EXPECT_TRUE(sink.Paths().empty());
}

// A first instance that took the connection but does not answer: frozen in
// its window, or stopped as a whole. The second start gives up within the
// bound and says so.
TEST_F(SingleInstance, AFirstInstanceThatDoesNotAnswerIsGivenUp)
{
    {
        // Frozen: its frame never comes back from the call.
        class FrozenSink : public HandOverSink {
        public:
            void BringToFront() override
            {
                std::unique_lock<std::mutex> hold(lock);
                thawed.wait(hold, [this] { return thaw; });
            }
            void OnHandOverCommand(WPARAM) override {}
            void Thaw()
            {
                std::lock_guard<std::mutex> hold(lock);
                thaw = true;
                thawed.notify_all();
            }

        private:
            std::mutex lock;
            std::condition_variable thawed;
            bool thaw = false;
        } sink;
        SingleInstanceMutex mutex;
        ASSERT_FALSE(AcquireSingleInstanceMutex(mutex, kInstanceMutexName));
        HandOverReceiver receiver;
        ASSERT_TRUE(receiver.Start(mutex, sink));
        const pid_t second = StartSecondInstance({"/music/a.wav"});
        // Far beyond the bound, then the sink lets go either way.
        int status = 0;
        pid_t ended = 0;
        for (int waited = 0; waited < 3 * kHandOverAnswerBoundMs && (ended = ::waitpid(second, &status, WNOHANG)) == 0;
             waited += 20)
            ::usleep(20000);
        sink.Thaw();
        if (ended == 0)
            ended = ::waitpid(second, &status, 0);
        ASSERT_EQ(ended, second);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 13) << "frozen: " << status;
    }
    {
        // Stopped: the endpoint's queue takes the connection, nobody reads it.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t first = ::fork();
        if (first == 0) {
            class QuietSink : public HandOverSink {
                void BringToFront() override {}
                void OnHandOverCommand(WPARAM) override {}
            } sink;
            SingleInstanceMutex mutex;
            HandOverReceiver receiver;
            const char byte = !AcquireSingleInstanceMutex(mutex, kInstanceMutexName) && receiver.Start(mutex, sink);
            if (::write(ready[1], &byte, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ASSERT_GT(first, 0);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        ASSERT_EQ(byte, 1);
        ASSERT_EQ(::kill(first, SIGSTOP), 0);
        const pid_t second = StartSecondInstance({"/music/b.wav"});
        int status = 0;
        pid_t ended = 0;
        for (int waited = 0; waited < 3 * kHandOverAnswerBoundMs && (ended = ::waitpid(second, &status, WNOHANG)) == 0;
             waited += 20)
            ::usleep(20000);
        ::kill(first, SIGKILL);
        ::waitpid(first, nullptr, 0);
        if (ended == 0)
            ended = ::waitpid(second, &status, 0);
        ASSERT_EQ(ended, second);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 13) << "stopped: " << status;
    }
}

} // namespace
