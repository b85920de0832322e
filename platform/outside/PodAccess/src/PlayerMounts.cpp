#include "PlayerMounts.h"

#include "win32/mount_table.h"

#include <gpod/itdb.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

bool HoldsSongDatabase(const std::string& folder)
{
    gchar* path = itdb_get_itunesdb_path(folder.c_str());
    const bool found = path != nullptr;
    g_free(path);
    return found;
}

} // namespace

std::vector<std::string> FindPlayerMounts()
{
    std::vector<std::string> candidates;
    std::ifstream table("/proc/self/mounts");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint;
        if (fields >> device >> mountPoint)
            candidates.push_back(UnescapeMountField(mountPoint));
    }
    if (const char* extra = std::getenv("QA_POD_MOUNTS")) {
        std::istringstream folders(extra);
        std::string folder;
        while (std::getline(folders, folder, ':'))
            if (!folder.empty())
                candidates.push_back(folder);
    }
    std::vector<std::string> mounts;
    for (const std::string& folder : candidates)
        if (std::find(mounts.begin(), mounts.end(), folder) == mounts.end() && HoldsSongDatabase(folder))
            mounts.push_back(folder);
    return mounts;
}
