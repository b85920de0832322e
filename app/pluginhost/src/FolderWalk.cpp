// Folder walks: each folder tree once per pattern per scan, each folder's
// files once per pattern, and each directory once per walk, so that links
// that lead back up the tree cannot make a walk endless.
#include "pluginhost/PluginScan.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <dirent.h>
#include <set>
#include <strings.h>
#include <sys/stat.h>
#include <utility>

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// "*.so" matches names ending in ".so", in any case.
bool Matches(const std::string& name, const std::string& pattern)
{
    const std::string suffix = pattern.substr(1);
    return name.size() > suffix.size() &&
           strcasecmp(name.c_str() + name.size() - suffix.size(), suffix.c_str()) == 0;
}

// The names in a folder, sorted so that scans are repeatable.
std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent* item = readdir(dir)) {
        const std::string name = item->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// A folder reached again through a link counts as the folder it names.
std::string RealFolder(const std::string& folder)
{
    char* real = realpath(folder.c_str(), nullptr);
    if (!real)
        return folder;
    std::string path = std::string(real) + "/";
    std::free(real);
    return path;
}

bool DirectoryId(const std::string& path, std::pair<dev_t, ino_t>* id)
{
    struct stat info{};
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    *id = {info.st_dev, info.st_ino};
    return true;
}

} // namespace

PluginScanner::PluginScanner(PluginHost& host, const ScanEnvironment& environment)
    : host_(host), environment_(environment)
{
}

void PluginScanner::Forget()
{
    visitedKeys_.clear();
    searchedModuleFolders_.clear();
    searchedVst3Folders_.clear();
}

void PluginScanner::WalkPluginFolder(const std::string& folder, const std::string& pattern, int recheck)
{
    const std::string key = folder + pattern;
    if (Contains(visitedKeys_, key))
        return;
    visitedKeys_.push_back(key);
    std::set<std::pair<dev_t, ino_t>> visited;
    std::pair<dev_t, ino_t> id;
    if (!DirectoryId(folder, &id))
        return;
    visited.insert(id);
    std::deque<std::string> queue{folder};
    while (!queue.empty()) {
        const std::string current = queue.front();
        queue.pop_front();
        ScanFolderFiles(current, nullptr, pattern, recheck);
        for (const std::string& name : FolderNames(current)) {
            const std::string sub = current + name + "/";
            if (DirectoryId(sub, &id) && visited.insert(id).second)
                queue.push_back(sub);
        }
    }
}

void PluginScanner::ScanFolderFiles(const std::string& folder, const std::string* group, const std::string& pattern,
                                    int recheck)
{
    const bool modules = strcasecmp(pattern.c_str(), "*.so") == 0;
    std::vector<std::string>& searched = modules ? searchedModuleFolders_ : searchedVst3Folders_;
    const std::string real = RealFolder(folder);
    if (Contains(searched, real))
        return;
    searched.push_back(real);
    for (const std::string& name : FolderNames(folder)) {
        if (!Matches(name, pattern))
            continue;
        if (modules)
            ScanDllFile(folder + name, name, group, recheck);
        else
            ScanVst3File(folder + name, name, group, recheck);
    }
}
