#include "shell/AppFolders.h"

#include "shell/FolderTree.h"
#include "shell/TextBytes.h"
#include "XdgFolders.h"

#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const AppFolderSet& Folders()
{
    static const AppFolderSet* folders = nullptr;
    static std::once_flag once;
    std::call_once(once, [] { folders = new AppFolderSet(ResolveAppFolders()); });
    return *folders;
}

std::string SettingsFolderIn(const std::string& appData)
{
    if (appData.empty())
        return {};
    const std::string folder = appData + "Brannox/QuorlenAce64";
    struct stat info;
    if (::stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? folder : std::string();
    DWORD error = 0;
    return CreateFolderTree(folder.c_str(), nullptr, &error) ? folder : std::string();
}

std::string ProgramFolder()
{
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    std::string folder(path, static_cast<std::size_t>(length));
    return folder.substr(0, folder.find_last_of('/') + 1);
}

} // namespace

AppFolderSet ResolveAppFolders()
{
    AppFolderSet folders;
    folders.documents = XdgDocumentsFolder();
    folders.appData = XdgConfigHome();
    AppendTrailingSlash(folders.appData);
    folders.userSettings = SettingsFolderIn(folders.appData);
    folders.commonAppData = XdgSystemConfigFolder();
    AppendTrailingSlash(folders.commonAppData);
    return folders;
}

void InitAppFolders()
{
    Folders();
}

std::string MusicFolder()
{
    const std::string folder = XdgUserFolder("MUSIC", "Music");
    struct stat info {};
    return !folder.empty() && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? folder : std::string();
}

const std::string& DocumentsFolder()
{
    return Folders().documents;
}

const std::string& AppDataFolder()
{
    return Folders().appData;
}

const std::string& UserSettingsFolder()
{
    return Folders().userSettings;
}

const std::string& CommonAppDataFolder()
{
    return Folders().commonAppData;
}

std::string GetAppDataFilePath(const std::string& fileName)
{
    std::string path = UserSettingsFolder();
    AppendTrailingSlash(path);
    return path + fileName;
}

std::string GetProgramFolderFilePath(const std::string& fileName)
{
    static const std::string folder = ProgramFolder();
    return folder + fileName;
}

BOOL GetCommonFilesFolder(LPSTR buffer)
{
    if (buffer == nullptr)
        return FALSE;
    std::strcpy(buffer, "/usr/lib");
    return TRUE;
}
