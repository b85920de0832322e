#include "PlayerMounts.h"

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

// The mount table escapes blanks and a few others as \ooo.
std::string UnescapeMountField(const std::string& field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string::npos) {
                out += static_cast<char>(std::strtol(digits.c_str(), nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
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
