#include "shell/DiskMargin.h"

#include "VxWaveCore/FreeSpaceGuard.h"
#include "shell/SettingsStore.h"
#include "shell/WorkFolder.h"
#include "win32/files.h"
#include "win32/version.h"

#include <mutex>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

constexpr long kFatMagic = 0x4d44; // MSDOS_SUPER_MAGIC: vfat and msdos
constexpr LONGLONG kLargeFileLimit = 107374182399LL;
constexpr LONGLONG kFatFileLimit = 4294967295LL;

struct MarginState {
    std::mutex mutex;
    std::string guardedFolder;
    double marginBytes = 0.0;
    LONGLONG maxFileSize = kFatFileLimit;
    DiskFreeSpaceExFunction freeSpaceEx = nullptr;
};

MarginState& State()
{
    static auto* state = new MarginState; // never destroyed: read by worker threads
    return *state;
}

std::string ParentOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

bool GetVersion(OSVERSIONINFOA& version)
{
    version = {};
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) != FALSE;
}

} // namespace

std::string VolumeRootOf(const std::string& path)
{
    if (path.empty())
        return {};
    std::string current = path;
    if (current.front() != '/') {
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd) == nullptr)
            return {};
        current = std::string(cwd) + "/" + current;
    }
    while (current.size() > 1 && current.back() == '/')
        current.pop_back();
    struct stat info;
    while (::stat(current.c_str(), &info) != 0) {
        if (current == "/")
            return {};
        current = ParentOf(current);
    }
    const dev_t device = info.st_dev;
    while (current != "/") {
        const std::string parent = ParentOf(current);
        if (::stat(parent.c_str(), &info) != 0 || info.st_dev != device)
            break;
        current = parent;
    }
    return current == "/" ? current : current + "/";
}

void InitDiskMargin(const WorkFolder& workFolder)
{
    CheckFreespace(1);
    char folder[MAX_PATH];
    workFolder.Get(folder, sizeof folder);

    OSVERSIONINFOA version;
    const bool extendedQuery =
        GetVersion(version) && (version.dwMajorVersion > 4 ||
                                (version.dwMajorVersion == 4 && (version.dwBuildNumber & 0xFFFF) >= 1000));

    const int margin = ReadIntSetting("Settings", "DISK_MARGIN", -1, kSettingsFileName, TRUE);
    const double marginBytes = margin == -1 ? GetDefaultDiskMargin() : static_cast<double>(margin) * 1048576.0;

    struct statfs fileSystem;
    const std::string root = VolumeRootOf(folder);
    const bool large = !root.empty() && ::statfs(root.c_str(), &fileSystem) == 0 && fileSystem.f_type != kFatMagic;

    MarginState& state = State();
    {
        std::lock_guard lock(state.mutex);
        state.guardedFolder = folder;
        state.freeSpaceEx = extendedQuery ? &GetDiskFreeSpaceExA : nullptr;
        state.marginBytes = marginBytes;
        state.maxFileSize = large ? kLargeFileLimit : kFatFileLimit;
    }
    HDRestCheckMmioInit(folder, marginBytes);
}

double GetDefaultDiskMargin()
{
    OSVERSIONINFOA version;
    if (!GetVersion(version) || version.dwPlatformId != VER_PLATFORM_WIN32_NT)
        return 209715200.0;
    return version.dwMajorVersion < 6 ? 524288000.0 : 1073741824.0;
}

std::string GuardedWorkFolder()
{
    std::lock_guard lock(State().mutex);
    return State().guardedFolder;
}

double DiskMarginBytes()
{
    std::lock_guard lock(State().mutex);
    return State().marginBytes;
}

LONGLONG WorkDriveMaxFileSize()
{
    std::lock_guard lock(State().mutex);
    return State().maxFileSize;
}

DiskFreeSpaceExFunction DiskFreeSpaceExFn()
{
    std::lock_guard lock(State().mutex);
    return State().freeSpaceEx;
}
