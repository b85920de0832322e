#include "ipc/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace ipc {

pid_t StartProcess(const std::string& program, const std::vector<std::string>& args, const std::string& workingFolder)
{
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return -1;
    if (!workingFolder.empty() && posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str()) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

ChildState PollChild(pid_t pid, int* status)
{
    int local = 0;
    const pid_t got = waitpid(pid, &local, WNOHANG);
    if (got == 0)
        return ChildState::Running;
    if (got == pid) {
        if (status)
            *status = local;
        return ChildState::Exited;
    }
    return ChildState::Gone;
}

bool WaitChild(pid_t pid, int timeoutMs, int* status)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (PollChild(pid, status) != ChildState::Running)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void KillChild(pid_t pid)
{
    if (pid <= 0 || PollChild(pid) != ChildState::Running)
        return;
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

bool EndWithParent()
{
    const pid_t parent = getppid();
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
        return true;
    // A parent that ended before the request leaves us with another.
    return getppid() == parent && parent != 1;
}

} // namespace ipc
