#include "shellui/Subfolders.h"

#include <dirent.h>
#include <sys/stat.h>

std::string JoinFolderPath(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool ReadSubfolders(const std::string& folder, std::vector<std::string>* names, bool firstOnly)
{
    DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir)
        return false;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue; // hidden, and the folder itself and its parent
        struct stat info {};
        if (::stat(JoinFolderPath(folder, entry->d_name).c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            continue;
        names->push_back(entry->d_name);
        if (firstOnly)
            break;
    }
    ::closedir(dir);
    return true;
}

bool HasSubfolders(const std::string& folder)
{
    std::vector<std::string> names;
    return ReadSubfolders(folder, &names, true) && !names.empty();
}
