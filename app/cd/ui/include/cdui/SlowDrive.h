// Whether a track's file lies on a network share or an optical disc, where a
// slow read can starve the burn.
#pragma once

#include <string>

enum class SlowDrive { None, Network, CdRom };

// mountInfo is the text of /proc/self/mountinfo; the file system holding path
// is the mount with the longest mount point that contains it.
SlowDrive SlowDriveOf(const std::string& path, const std::string& mountInfo);
SlowDrive SlowDriveOf(const std::string& path);
