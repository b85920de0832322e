// The registry file: where it lives, reading and changing it under a lock that
// holds across threads and processes, and the key model over its sections.
#include "HandleTable.h"
#include "IniFile.h"
#include "RegistryStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace winbase::registry {
namespace {

std::string ConfigHome()
{
    // Relative values are to be ignored, as the XDG rules say.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return xdg;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config";
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
        return std::string(user->pw_dir) + "/.config";
    return {};
}

std::string StoreFolder()
{
    const std::string home = ConfigHome();
    return home.empty() ? home : home + "/Brannox/QuorlenAce64";
}

bool MakeFolders(const std::string& folder)
{
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    struct stat info;
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::mutex& StoreMutex()
{
    static auto* mutex = new std::mutex; // never destroyed: threads may outlive static destructors
    return *mutex;
}

// Writers of other processes wait on the same lock file; readers need no lock
// because the file is replaced whole.
class ProcessLock {
public:
    explicit ProcessLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~ProcessLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // also drops the lock
    }
    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_;
};

// The registry calls leave the caller's last error as it was.
class LastErrorKeeper {
public:
    LastErrorKeeper() : saved_(GetLastError()) {}
    ~LastErrorKeeper() { SetLastError(saved_); }
    LastErrorKeeper(const LastErrorKeeper&) = delete;
    LastErrorKeeper& operator=(const LastErrorKeeper&) = delete;

private:
    DWORD saved_;
};

// The last version of the file this process read or wrote, kept while the
// file on disk is that same file (inode, size and modification time), so a run
// of calls such as a saved bar layout parses it once instead of per value.
// Guarded by the store's mutex.
struct CachedStore {
    bool valid = false;
    std::string path;
    struct stat info {};
    IniDocument document;
};

CachedStore& Cache()
{
    static auto* cache = new CachedStore; // never destroyed, like the mutex
    return *cache;
}

bool SameVersion(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

void Remember(const std::string& path, const struct stat& info, const IniDocument& document)
{
    CachedStore& cache = Cache();
    cache.valid = true;
    cache.path = path;
    cache.info = info;
    cache.document = document;
}

// The file's document through the cache; a missing file is an empty one.
// Stat comes before the read, so a file replaced in between is read again
// next time rather than kept under the newer version's identity.
bool LoadStore(const std::string& path, const IniDocument*& document)
{
    CachedStore& cache = Cache();
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        cache.valid = false;
        static const IniDocument empty = IniDocument::Parse({});
        document = &empty;
        return errno == ENOENT || errno == ENOTDIR;
    }
    if (!cache.valid || cache.path != path || !SameVersion(cache.info, info)) {
        IniDocument loaded;
        if (!LoadIni(path, loaded)) {
            cache.valid = false;
            return false;
        }
        Remember(path, info, loaded);
    }
    document = &cache.document;
    return true;
}

bool HasPrefixNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && SameName(text.substr(0, prefix.size()), prefix);
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool LessNoCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

constexpr std::string_view kCurrentUser = "HKEY_CURRENT_USER";
constexpr std::string_view kLocalMachine = "HKEY_LOCAL_MACHINE";

struct OpenKey : KernelObject {
    explicit OpenKey(std::string keyPath) : path(std::move(keyPath)) {}
    std::string path;
};

std::shared_ptr<OpenKey> FindOpenKey(HKEY key)
{
    return std::dynamic_pointer_cast<OpenKey>(FindHandle(reinterpret_cast<HANDLE>(key)));
}

} // namespace

bool KeyExists(const IniDocument& document, std::string_view path)
{
    const std::string section = EncodeKeyPath(path);
    return document.AnySection([&](std::string_view name) {
        return SameName(name, section) ||
               (name.size() > section.size() && name[section.size()] == '\\' && HasPrefixNoCase(name, section));
    });
}

std::vector<std::string> SubKeyNames(const IniDocument& document, std::string_view path)
{
    const std::string prefix = EncodeKeyPath(path) + "\\";
    std::vector<std::string> encoded;
    for (const std::string& name : document.SectionNames()) {
        if (name.size() <= prefix.size() || !HasPrefixNoCase(name, prefix))
            continue;
        const std::string child = name.substr(prefix.size(), name.find('\\', prefix.size()) - prefix.size());
        if (child.empty())
            continue;
        const auto same = [&](const std::string& seen) { return SameName(seen, child); };
        if (std::none_of(encoded.begin(), encoded.end(), same))
            encoded.push_back(child);
    }
    std::vector<std::string> names;
    for (const std::string& child : encoded)
        names.push_back(DecodeName(child));
    std::sort(names.begin(), names.end(), LessNoCase);
    return names;
}

bool AddKey(IniDocument& document, std::string_view path)
{
    bool added = false;
    // Every level below the root gets its own section (the roots need none), as
    // the registry keeps every parent.
    for (std::size_t slash = path.find('\\');; slash = path.find('\\', slash + 1)) {
        const std::string_view level = path.substr(0, slash);
        if (!IsRootPath(level) && !document.SectionLines(EncodeKeyPath(level))) {
            document.ReplaceSection(EncodeKeyPath(level), {});
            added = true;
        }
        if (slash == std::string_view::npos)
            return added;
    }
}

LSTATUS ReadStore(const std::function<LSTATUS(const IniDocument&)>& read)
{
    const LastErrorKeeper keeper;
    std::lock_guard lock(StoreMutex());
    const std::string folder = StoreFolder();
    if (folder.empty())
        return read(IniDocument::Parse({}));
    const IniDocument* document = nullptr;
    if (!LoadStore(folder + "/registry.ini", document))
        return ERROR_CANTREAD;
    return read(*document);
}

LSTATUS EditStore(const std::function<LSTATUS(IniDocument&, bool& changed)>& edit)
{
    const LastErrorKeeper keeper;
    std::lock_guard lock(StoreMutex());
    const std::string folder = StoreFolder();
    if (folder.empty() || !MakeFolders(folder))
        return ERROR_CANTWRITE;
    const ProcessLock processLock(folder + "/registry.ini.lock");
    if (!processLock.Held())
        return ERROR_CANTWRITE;
    const std::string path = folder + "/registry.ini";
    const IniDocument* current = nullptr;
    if (!LoadStore(path, current))
        return ERROR_CANTREAD;
    IniDocument document = *current;
    bool changed = false;
    const LSTATUS status = edit(document, changed);
    if (status != ERROR_SUCCESS || !changed)
        return status;
    if (!SaveIni(path, document)) {
        Cache().valid = false;
        return ERROR_CANTWRITE;
    }
    if (struct stat info; ::stat(path.c_str(), &info) == 0)
        Remember(path, info, document);
    else
        Cache().valid = false;
    return status;
}

bool IsRootPath(std::string_view path)
{
    return path == kCurrentUser || path == kLocalMachine;
}

LSTATUS PathOfKey(HKEY key, std::string& path)
{
    if (key == HKEY_CURRENT_USER) {
        path = kCurrentUser;
    } else if (key == HKEY_LOCAL_MACHINE) {
        path = kLocalMachine;
    } else if (const auto open = FindOpenKey(key)) {
        path = open->path;
    } else {
        return ERROR_INVALID_HANDLE;
    }
    return ERROR_SUCCESS;
}

LSTATUS JoinSubKey(const std::string& base, LPCSTR subKey, std::string& path)
{
    std::string_view rest = subKey ? subKey : "";
    path = base;
    if (rest.empty())
        return ERROR_SUCCESS;
    if (rest.front() == '\\')
        return ERROR_BAD_PATHNAME;
    if (rest.back() == '\\')
        rest.remove_suffix(1);
    for (std::size_t start = 0;;) {
        const std::size_t slash = rest.find('\\', start);
        const std::string_view component = rest.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (component.empty())
            return ERROR_BAD_PATHNAME;
        path += '\\';
        path += component;
        if (slash == std::string_view::npos)
            return ERROR_SUCCESS;
        start = slash + 1;
    }
}

HKEY OpenKeyHandle(std::string path)
{
    return reinterpret_cast<HKEY>(AddHandle(std::make_shared<OpenKey>(std::move(path))));
}

bool CloseKeyHandle(HKEY key)
{
    return FindOpenKey(key) && RemoveHandle(reinterpret_cast<HANDLE>(key));
}

} // namespace winbase::registry
