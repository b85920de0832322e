#include "shell/WorkFolder.h"

#include "shell/DiskMargin.h"
#include "shell/FolderTree.h"
#include "shell/SettingsStore.h"
#include "shell/TextBytes.h"
#include "win32/errors.h"
#include "win32/files.h"

#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// For a temp folder too long to name in MAX_PATH bytes.
constexpr char kLastResortFolder[] = "/tmp/";

} // namespace

void WorkFolder::Get(LPSTR buffer, DWORD size) const
{
    if (buffer == nullptr || size == 0)
        return;
    const std::string folder = Path();
    const std::size_t length = folder.size() < size ? folder.size() : size - 1;
    std::memcpy(buffer, folder.data(), length);
    buffer[length] = '\0';
}

std::string WorkFolder::Path() const
{
    std::lock_guard lock(mutex_);
    std::string folder = folder_;
    AppendTrailingSlash(folder);
    return folder;
}

std::vector<std::string> WorkFolder::History() const
{
    std::lock_guard lock(mutex_);
    return history_;
}

WorkFolder::~WorkFolder()
{
    for (const auto& held : locks_)
        ::close(held.second);
}

void WorkFolder::Store(const std::string& folder)
{
    std::lock_guard lock(mutex_);
    folder_ = folder;
    history_.push_back(folder);
    std::string withSlash = folder;
    AppendTrailingSlash(withSlash);
    for (const auto& held : locks_)
        if (held.first == withSlash)
            return;
    const int fd = ::open(withSlash.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    locks_.emplace_back(withSlash, fd);
}

bool WorkFolder::HeldByThisRunAlone(const std::string& folder)
{
    std::string withSlash = folder;
    AppendTrailingSlash(withSlash);
    std::lock_guard lock(mutex_);
    for (const auto& held : locks_)
        if (held.first == withSlash)
            // Turning the shared lock exclusive fails while another run holds it.
            return ::flock(held.second, LOCK_EX | LOCK_NB) == 0;
    return true;
}

DWORD WorkFolder::Set(LPSTR path)
{
    if (path[0] == '\0')
        GetDefaultWorkFolder(path);
    if (path[0] == '\0')
        std::strcpy(path, kLastResortFolder);
    DWORD error = ERROR_SUCCESS;
    // With its '/' the folder must still fit the buffer.
    const bool fits = std::strlen(path) + 2 <= MAX_PATH;
    if (!fits || !TestWorkFolderWritable(path, &error)) {
        if (!fits)
            error = ERROR_FILENAME_EXCED_RANGE;
        if (GetLongTempPath(MAX_PATH, path) == 0)
            std::strcpy(path, kLastResortFolder);
        // Recorded, so that this run's files in the temp folder are cleaned at exit too.
        Store(path);
        return error;
    }
    std::string folder = path;
    AppendTrailingSlash(folder);
    std::memcpy(path, folder.c_str(), folder.size() + 1);

    const std::string previousRoot = VolumeRootOf(Path());
    const std::string root = VolumeRootOf(folder);
    const bool driveChanged = !previousRoot.empty() && !root.empty() && previousRoot != root;

    Store(folder);
    WriteStringSetting("Settings", "WaveTempFilePath", folder.c_str(), kSettingsFileName, TRUE);
    if (driveChanged)
        InitDiskMargin(*this);
    return ERROR_SUCCESS;
}

WorkFolder& AppWorkFolder()
{
    static auto* folder = new WorkFolder; // never destroyed: the peak worker may outlive static destructors
    return *folder;
}

BOOL TestWorkFolderWritable(LPCSTR folder, DWORD* error)
{
    DWORD ignored = 0;
    DWORD& result = error ? *error : ignored;
    result = ERROR_SUCCESS;
    if (!CreateFolderTree(folder, nullptr, &result) && result != ERROR_ALREADY_EXISTS)
        return FALSE;
    std::string test = folder;
    AppendTrailingSlash(test);
    test += "Test0000.tst";
    const HANDLE file = CreateFileA(test.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        result = GetLastError();
        return FALSE;
    }
    if (CloseHandle(file))
        DeleteFileA(test.c_str());
    result = ERROR_SUCCESS;
    return TRUE;
}

DWORD GetLongTempPath(DWORD size, LPSTR buffer)
{
    // No short names here: the temp folder is its own long form.
    const DWORD length = GetTempPathA(size, buffer);
    return length < size ? length : 0;
}

void GetDefaultWorkFolder(LPSTR buffer)
{
    char temp[MAX_PATH];
    if (GetLongTempPath(MAX_PATH, temp) != 0)
        std::strcpy(buffer, temp);
}
