// The mounted file systems a user thinks of as drives: the root file system,
// disks and partitions, removable media under /media and /run/media, discs
// and network shares; the system's own file systems (proc, sysfs, cgroups,
// tmpfs and the like) are left out.
#pragma once

#include <string>
#include <vector>

enum class VolumeKind { Fixed, Removable, Network, Cd, Ram };

struct Volume {
    std::string mountPoint;
    std::string label; // the volume's name, empty when it has none
    VolumeKind kind = VolumeKind::Fixed;
};

// From the text of a mounts table (/proc/self/mounts), in its order, each
// mount point once; labelOf names the device's volume ("" for none).
std::vector<Volume> ParseVolumes(const std::string& mounts, std::string (*labelOf)(const std::string& device));
// The volumes mounted now, labels from /dev/disk/by-label or, for removable
// media, from their mount folder's name.
std::vector<Volume> MountedVolumes();
