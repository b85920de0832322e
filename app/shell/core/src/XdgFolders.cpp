#include "XdgFolders.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace {

// "$HOME/x" or "/abs/x" between quotes, as xdg-user-dirs writes the file.
std::string UserDirValue(std::string value, const std::string& home)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0)
        value = home + value.substr(5);
    if (value.empty() || value.front() != '/')
        return {};
    while (value.size() > 1 && value.back() == '/')
        value.pop_back();
    return value;
}

} // namespace

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
        return user->pw_dir;
    return {};
}

std::string XdgConfigHome()
{
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return xdg;
    const std::string home = HomeFolder();
    return home.empty() ? home : home + "/.config";
}

std::string XdgUserFolder(const std::string& name, const std::string& fallback)
{
    const std::string home = HomeFolder();
    const std::string config = XdgConfigHome();
    if (!config.empty()) {
        std::ifstream file(config + "/user-dirs.dirs");
        std::string line;
        const std::string key = "XDG_" + name + "_DIR=";
        while (std::getline(file, line))
            if (line.rfind(key, 0) == 0)
                if (std::string folder = UserDirValue(line.substr(key.size()), home); !folder.empty())
                    return folder;
    }
    return home.empty() ? home : home + "/" + fallback;
}

std::string XdgDocumentsFolder()
{
    return XdgUserFolder("DOCUMENTS", "Documents");
}

std::string XdgSystemConfigFolder()
{
    if (const char* dirs = std::getenv("XDG_CONFIG_DIRS"); dirs) {
        const std::string list = dirs;
        for (std::size_t start = 0; start <= list.size();) {
            const std::size_t colon = list.find(':', start);
            const std::string entry = list.substr(start, colon == std::string::npos ? colon : colon - start);
            if (!entry.empty() && entry.front() == '/')
                return entry;
            if (colon == std::string::npos)
                break;
            start = colon + 1;
        }
    }
    return "/etc/xdg";
}
