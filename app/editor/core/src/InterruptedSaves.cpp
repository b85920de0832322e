#include "editor/InterruptedSaves.h"

#include "editor/FileContentsCopy.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace {

constexpr char kRecordPrefix[] = "inplace-";

std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

void SyncFolder(const std::string& folder)
{
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    ::fsync(handle);
    ::close(handle);
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteWhole(int handle, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(handle, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

bool ProcessAlive(long pid)
{
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// The process of a record named "inplace-PID-N", or -1.
long RecordPid(const std::string& name)
{
    const std::string prefix = kRecordPrefix;
    if (name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    const std::string rest = name.substr(prefix.size());
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 9 ||
        rest.find_first_not_of("0123456789-") != std::string::npos)
        return -1;
    return std::strtol(rest.c_str(), nullptr, 10);
}

// The copy takes the target's contents in place, so the target keeps its
// inode, links, owner and mode; then the copy goes.
int FinishFromCopy(const std::string& target, const std::string& copy, off_t size)
{
    const int from = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return errno;
    struct stat info {};
    if (::fstat(from, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != size) {
        ::close(from);
        return EIO; // not the whole copy the save made
    }
    const int to = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (to < 0) {
        const int error = errno;
        ::close(from);
        return error;
    }
    int error = RewriteFileContents(from, to, size);
    if (::close(to) != 0 && error == 0)
        error = errno;
    ::close(from);
    if (error == 0 && ::unlink(copy.c_str()) == 0)
        SyncFolder(FolderOf(copy));
    return error;
}

} // namespace

InPlaceSaveRecord::InPlaceSaveRecord(const std::string& recordsFolder, const std::string& target,
                                     const std::string& copy, off_t size)
{
    static std::atomic<int> serial{0};
    if (recordsFolder.empty())
        return;
    ::mkdir(recordsFolder.c_str(), 0700);
    const std::string record = WithSlash(recordsFolder) + kRecordPrefix + std::to_string(::getpid()) + "-" +
                               std::to_string(++serial);
    const int handle = ::open(record.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (handle < 0)
        return;
    const bool written = WriteWhole(handle, target + "\n" + copy + "\n" + std::to_string(size) + "\n") &&
                         ::fsync(handle) == 0;
    if (::close(handle) != 0 || !written) {
        ::unlink(record.c_str());
        return;
    }
    SyncFolder(recordsFolder);
    record_ = record;
}

InPlaceSaveRecord::~InPlaceSaveRecord()
{
    if (!record_.empty())
        ::unlink(record_.c_str());
}

std::vector<MendedSave> MendInterruptedSaves(const std::string& recordsFolder)
{
    std::vector<MendedSave> mended;
    DIR* folder = recordsFolder.empty() ? nullptr : ::opendir(recordsFolder.c_str());
    if (!folder)
        return mended;
    while (const dirent* entry = ::readdir(folder)) {
        const long pid = RecordPid(entry->d_name);
        if (pid < 0 || ProcessAlive(pid))
            continue;
        const std::string record = WithSlash(recordsFolder) + entry->d_name;
        std::ifstream in(record);
        MendedSave save;
        std::string size;
        std::getline(in, save.target);
        std::getline(in, save.copy);
        std::getline(in, size);
        in.close();
        char* end = nullptr;
        const long long bytes = std::strtoll(size.c_str(), &end, 10);
        // The copy is removed only once the target is whole, so a missing
        // copy means the save got to its end.
        struct stat copy {};
        const bool complete = !save.target.empty() && !save.copy.empty() && end && *end == '\0' && bytes >= 0;
        if (complete && ::lstat(save.copy.c_str(), &copy) == 0) {
            save.error = FinishFromCopy(save.target, save.copy, static_cast<off_t>(bytes));
            mended.push_back(save);
        }
        ::unlink(record.c_str());
    }
    ::closedir(folder);
    return mended;
}
