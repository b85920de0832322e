#include "shell/RuntimeFolder.h"

#include <cctype>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool IsPrivateFolder(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 077) == 0;
}

// A folder of ours that nobody else can write in, so nobody else can put or
// swap a name in it; it may be reached through a link.
bool IsOwnFolder(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 022) == 0;
}

// Where the user's cache folder may be, best first: the environment may name
// another user's home (su without a login), so the account's own comes last.
std::vector<std::string> CacheFolders()
{
    std::vector<std::string> folders;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/')
        folders.emplace_back(cache);
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        folders.push_back(std::string(home) + "/.cache");
    if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_dir && user->pw_dir[0] == '/')
        folders.push_back(std::string(user->pw_dir) + "/.cache");
    return folders;
}

// A home folder may be shared by several machines: each has its own instance.
std::string HostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "host";
    std::string host = name;
    for (char& c : host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_'))
            c = '_';
    return host;
}

} // namespace

std::string PrivateRuntimeFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/' && IsPrivateFolder(runtime))
        return runtime;
    // Never the shared temp folder: a name there can be taken by anyone first.
    for (const std::string& cache : CacheFolders()) {
        // Made only in a folder of ours: never one of ours in another's home.
        const std::string parent = cache.substr(0, cache.find_last_of('/'));
        if (IsOwnFolder(parent.empty() ? "/" : parent))
            ::mkdir(cache.c_str(), 0700);
        if (!IsOwnFolder(cache))
            continue;
        const std::string folder = cache + "/QuorlenAce-runtime-" + HostName();
        ::mkdir(folder.c_str(), 0700);
        if (IsPrivateFolder(folder))
            return folder;
    }
    return {};
}

bool IsOwnRegularFile(int fd)
{
    struct stat info;
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}
