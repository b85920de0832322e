// The running children of this test process, read from /proc. A process may
// end while it is read: its files then read as empty and it is skipped.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

struct ChildProcess {
    pid_t pid = 0;
    std::string name;     // the short command name of its stat line
    std::string command;  // the arguments, NUL-separated
    std::string program;  // what /proc/<pid>/exe points to
};

// Whole file contents, or empty when it cannot be read (streams would throw on ESRCH).
inline std::string ProcFileText(const std::string& path)
{
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return got < 0 ? std::string() : text;
}

inline std::vector<ChildProcess> ChildProcesses()
{
    std::vector<ChildProcess> children;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return children;
    while (dirent* entry = ::readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0)
            continue;
        const std::string folder = "/proc/" + std::string(entry->d_name);
        // pid (name) state ppid ...: the name may hold spaces and parentheses.
        const std::string stat = ProcFileText(folder + "/stat");
        const std::size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 4 >= stat.size())
            continue;
        const pid_t parent = static_cast<pid_t>(std::atoi(stat.c_str() + close + 4));
        if (parent != ::getpid())
            continue;
        ChildProcess child;
        child.pid = pid;
        child.name = stat.substr(open + 1, close - open - 1);
        child.command = ProcFileText(folder + "/cmdline");
        std::error_code error;
        child.program = std::filesystem::read_symlink(folder + "/exe", error).string();
        children.push_back(std::move(child));
    }
    ::closedir(proc);
    return children;
}
