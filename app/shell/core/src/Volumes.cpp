#include "shell/Volumes.h"

#include "win32/mount_table.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>

namespace {

constexpr std::array<const char*, 9> kNetworkTypes{"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs",
                                                   "afs", "ncpfs", "davfs"};
constexpr std::array<const char*, 2> kDiscTypes{"iso9660", "udf"};
// Folders of the system's own mounts, even when a block device is behind them.
constexpr std::array<const char*, 6> kSystemFolders{"/boot", "/proc", "/sys", "/dev", "/run", "/snap"};

bool IsOneOf(const std::string& text, const auto& names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return text == name; });
}

bool IsUnder(const std::string& path, const std::string& folder)
{
    return path == folder || path.rfind(folder + "/", 0) == 0;
}

bool IsRemovableFolder(const std::string& mountPoint)
{
    return mountPoint.rfind("/media/", 0) == 0 || mountPoint.rfind("/run/media/", 0) == 0;
}

std::string LastComponent(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string LabelFromByLabel(const std::string& device)
{
    char wanted[PATH_MAX];
    if (!::realpath(device.c_str(), wanted))
        return {};
    const std::string folder = "/dev/disk/by-label/";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return {};
    std::string label;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        char target[PATH_MAX];
        if (::realpath((folder + entry->d_name).c_str(), target) && std::string(target) == wanted) {
            label = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    // udev writes unsafe characters as \xNN.
    std::string text;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label.compare(i, 2, "\\x") == 0 && i + 3 < label.size()) {
            text += static_cast<char>(std::strtol(label.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else {
            text += label[i];
        }
    }
    return text;
}

} // namespace

std::vector<Volume> ParseVolumes(const std::string& mounts, std::string (*labelOf)(const std::string& device))
{
    std::vector<Volume> volumes;
    std::istringstream lines(mounts);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint, type;
        if (!(fields >> device >> mountPoint >> type))
            continue;
        device = UnescapeMountField(device);
        mountPoint = UnescapeMountField(mountPoint);
        Volume volume;
        volume.mountPoint = mountPoint;
        const bool removable = IsRemovableFolder(mountPoint);
        if (IsOneOf(type, kNetworkTypes)) {
            volume.kind = VolumeKind::Network;
        } else if (IsOneOf(type, kDiscTypes)) {
            volume.kind = VolumeKind::Cd;
        } else if (mountPoint == "/") {
            volume.kind = VolumeKind::Fixed;
        } else if (device.rfind("/dev/", 0) == 0) {
            if (!removable && std::any_of(kSystemFolders.begin(), kSystemFolders.end(),
                                          [&](const char* folder) { return IsUnder(mountPoint, folder); }))
                continue;
            volume.kind = removable ? VolumeKind::Removable : VolumeKind::Fixed;
        } else {
            continue;
        }
        if (volume.kind != VolumeKind::Network && device.rfind("/dev/", 0) == 0 && labelOf)
            volume.label = labelOf(device);
        if (volume.label.empty() && removable)
            volume.label = LastComponent(mountPoint);
        const auto same = std::find_if(volumes.begin(), volumes.end(),
                                       [&](const Volume& v) { return v.mountPoint == mountPoint; });
        if (same != volumes.end())
            *same = volume; // the later mount hides the earlier one
        else
            volumes.push_back(volume);
    }
    return volumes;
}

std::vector<Volume> MountedVolumes()
{
    std::ifstream file("/proc/self/mounts");
    std::stringstream text;
    text << file.rdbuf();
    return ParseVolumes(text.str(), LabelFromByLabel);
}
