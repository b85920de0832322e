// Keeps a benchmark's child processes off the cores the benchmark is pinned
// to, and reads their processor time while they run, so both sides of a
// process boundary are reported and neither queues behind the other.
#pragma once

#include <sched.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace bench {

// The living children of every thread of this process.
inline std::vector<pid_t> ChildPids()
{
    std::vector<pid_t> pids;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream children(task.path() / "children");
        for (pid_t pid = 0; children >> pid;)
            pids.push_back(pid);
    }
    return pids;
}

// Moves the child to a core outside this process's set; with every core in
// the set, the last one is taken out of it for the child. The core, or -1.
inline int PinApart(pid_t child)
{
    cpu_set_t ours;
    CPU_ZERO(&ours);
    if (::sched_getaffinity(0, sizeof ours, &ours) != 0)
        return -1;
    const int cores = static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN));
    int core = -1;
    for (int c = 0; c < cores && core < 0; ++c)
        if (!CPU_ISSET(c, &ours))
            core = c;
    if (core < 0) {
        if (cores < 2)
            return -1;
        core = cores - 1;
        CPU_CLR(core, &ours);
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
            ::sched_setaffinity(static_cast<pid_t>(std::stol(task.path().filename().string())), sizeof ours, &ours);
    }
    cpu_set_t theirs;
    CPU_ZERO(&theirs);
    CPU_SET(core, &theirs);
    return ::sched_setaffinity(child, sizeof theirs, &theirs) == 0 ? core : -1;
}

// Processor seconds of a running process (every thread), or 0 when it cannot be read.
inline double CpuSecondsOf(pid_t pid)
{
    clockid_t clock{};
    timespec t{};
    if (::clock_getcpuclockid(pid, &clock) != 0 || ::clock_gettime(clock, &t) != 0)
        return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

} // namespace bench
