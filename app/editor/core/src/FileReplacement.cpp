#include "editor/FileReplacement.h"

#include "editor/FileContentsCopy.h"
#include "editor/InterruptedSaves.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace {

constexpr int kMaxLinkDepth = 40;

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename itself is only durable once the folder is on disk too; file
// systems that cannot sync a folder say so, and that is no failure of the save.
void SyncFolderOf(const std::string& path)
{
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    ::fsync(folder);
    ::close(folder);
}

// The old contents under keepAs: a second name of the same file when it is
// not about to be overwritten and the file system allows one, else a copy.
int KeepOldContents(const std::string& target, const std::string& keepAs, bool mustCopy)
{
    if (!mustCopy && ::link(target.c_str(), keepAs.c_str()) == 0)
        return 0;
    const int from = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return errno;
    const int to = ::open(keepAs.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (to < 0) {
        const int error = errno;
        ::close(from);
        return error;
    }
    int error = CopyFileContents(from, to);
    if (::close(to) != 0 && error == 0)
        error = errno;
    ::close(from);
    if (error != 0)
        ::unlink(keepAs.c_str());
    return error;
}

FileReplaceResult Failed(int error)
{
    FileReplaceResult result;
    result.error = error != 0 ? error : EIO;
    return result;
}

// The target keeps its inode, so its links, owner and mode stay; its new size
// is reserved first so that a full disk stops the save before a byte changes.
// While the target is overwritten, the whole new contents wait under a name
// that no clean-up of stale copies takes, and a record names both, so that
// a killed run loses neither version and the next start can finish it.
FileReplaceResult WriteInPlace(int copy, const std::string& temporary, const std::string& target, off_t oldSize,
                               const std::string& recordsFolder)
{
    struct stat info {};
    if (::fstat(copy, &info) != 0)
        return Failed(errno);
    const int out = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (out < 0)
        return Failed(errno);
    // The record comes first: a copy under this name without one would be
    // nobody's, and a record whose copy is missing means the save ended.
    const std::string waiting = target + ".saved-" + std::to_string(::getpid());
    errno = 0;
    InPlaceSaveRecord record(recordsFolder, target, waiting, info.st_size);
    if (!record.Written() || ::rename(temporary.c_str(), waiting.c_str()) != 0) {
        const int error = errno;
        ::close(out);
        return Failed(error);
    }
    if (info.st_size > oldSize) {
        const int reserved = ::posix_fallocate(out, 0, info.st_size);
        if (reserved != 0) {
            // A reservation that got part of the way gives its blocks back;
            // the full disk is what is told either way.
            [[maybe_unused]] const int trimmed = ::ftruncate(out, oldSize);
            ::close(out);
            ::rename(waiting.c_str(), temporary.c_str());
            return Failed(reserved);
        }
    }
    int error = RewriteFileContents(copy, out, info.st_size);
    if (::close(out) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        record.Keep();
        FileReplaceResult result = Failed(error);
        result.rescued = waiting;
        return result;
    }
    ::unlink(waiting.c_str());
    return {};
}

} // namespace

std::string ResolveSaveTarget(const std::string& path)
{
    std::string current = path;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::vector<char> link(PATH_MAX);
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size() - 1);
        if (length <= 0)
            return current;
        std::string next(link.data(), static_cast<size_t>(length));
        if (next[0] != '/')
            next = FolderOf(current) + "/" + next;
        current = next;
    }
    return current;
}

std::string SavingTemporaryName(const std::string& target)
{
    return target + ".saving-" + std::to_string(::getpid());
}

bool TargetWritable(const std::string& target)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0)
        return errno == ENOENT;
    return ::access(target.c_str(), W_OK) == 0;
}

FileReplaceResult ReplaceFileWith(const std::string& temporary, const std::string& target,
                                  const std::string& keepOldAs, const std::string& recordsFolder)
{
    const int copy = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (copy < 0)
        return Failed(errno);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    bool inPlace = exists && old.st_nlink > 1;
    int error = 0;
    if (exists && !inPlace) {
        struct stat mine {};
        if (::fstat(copy, &mine) != 0)
            error = errno;
        // Giving a file away needs the right to; without it the target is
        // written in place, which keeps its owner by itself.
        else if ((mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) &&
                 ::fchown(copy, old.st_uid, old.st_gid) != 0)
            inPlace = true;
        if (error == 0 && !inPlace && ::fchmod(copy, old.st_mode & 07777) != 0)
            error = errno;
    }
    if (error == 0 && ::fsync(copy) != 0)
        error = errno;
    if (error == 0 && exists && !keepOldAs.empty())
        error = KeepOldContents(target, keepOldAs, inPlace);
    if (error != 0) {
        ::close(copy);
        return Failed(error);
    }
    FileReplaceResult result;
    if (inPlace) {
        result = WriteInPlace(copy, temporary, target, old.st_size, recordsFolder);
    } else if (::rename(temporary.c_str(), target.c_str()) != 0) {
        result = Failed(errno);
    }
    ::close(copy);
    if (result.error != 0 && result.rescued.empty() && !keepOldAs.empty() && exists)
        ::unlink(keepOldAs.c_str());
    if (result.error == 0)
        SyncFolderOf(target);
    return result;
}
