#include "editor/StaleSaveCopies.h"

#include "shell/AppFolders.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace {

constexpr char kSavingInfix[] = ".saving-";

bool ProcessAlive(long pid)
{
    // A process of another user answers EPERM: it is alive.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// The process number of a copy named "name.saving-PID", or -1.
long SavingCopyPid(const std::string& path, const std::string& name)
{
    const size_t slash = path.find_last_of('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string prefix = name + kSavingInfix;
    if (file.size() <= prefix.size() || file.compare(0, prefix.size(), prefix) != 0)
        return -1;
    const std::string digits = file.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
        return -1;
    return std::strtol(digits.c_str(), nullptr, 10);
}

std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

SaveCopyRecord::SaveCopyRecord(const std::string& recordsFolder, const std::string& temporary)
{
    static std::atomic<int> serial{0};
    if (recordsFolder.empty())
        return;
    ::mkdir(recordsFolder.c_str(), 0700);
    record_ = WithSlash(recordsFolder) + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    std::ofstream out(record_, std::ios::trunc);
    out << temporary;
    if (!out)
        record_.clear();
}

SaveCopyRecord::~SaveCopyRecord()
{
    if (!record_.empty())
        ::unlink(record_.c_str());
}

std::string SaveCopyRecordsFolder()
{
    const std::string& settings = UserSettingsFolder();
    return settings.empty() ? std::string() : WithSlash(settings) + "SavesInProgress";
}

int RemoveCopiesOfEndedRuns(const std::string& recordsFolder)
{
    DIR* folder = recordsFolder.empty() ? nullptr : ::opendir(recordsFolder.c_str());
    if (!folder)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        const size_t dash = name.find('-');
        if (dash == 0 || dash == std::string::npos || name.find_first_not_of("0123456789-") != std::string::npos)
            continue;
        const long pid = std::strtol(name.c_str(), nullptr, 10);
        if (ProcessAlive(pid))
            continue;
        const std::string record = WithSlash(recordsFolder) + name;
        std::string temporary;
        std::getline(std::ifstream(record), temporary);
        // Only a copy this record's run made: "NAME.saving-PID" of that PID.
        const size_t infix = temporary.rfind(kSavingInfix);
        if (infix != std::string::npos &&
            temporary.substr(infix + sizeof kSavingInfix - 1) == std::to_string(pid) && IsRegularFile(temporary) &&
            ::unlink(temporary.c_str()) == 0)
            ++removed;
        ::unlink(record.c_str());
    }
    ::closedir(folder);
    return removed;
}

int RemoveStaleCopiesBeside(const std::string& target)
{
    const size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    DIR* directory = ::opendir(folder.c_str());
    if (!directory)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string path = WithSlash(folder) + entry->d_name;
        const long pid = SavingCopyPid(path, name);
        if (pid > 0 && pid != ::getpid() && !ProcessAlive(pid) && IsRegularFile(path) && ::unlink(path.c_str()) == 0)
            ++removed;
    }
    ::closedir(directory);
    return removed;
}
