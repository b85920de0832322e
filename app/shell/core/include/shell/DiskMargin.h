// The free space kept on the file system of the work folder: the margin the
// engine's free-space guard enforces and every free-space figure subtracts,
// and the largest work file that file system holds. Set up at start-up and
// whenever the work folder moves to another file system; read from any thread.
#pragma once

#include "win32/types.h"

#include <string>

class WorkFolder;

using DiskFreeSpaceExFunction = BOOL (*)(LPCSTR path, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total,
                                         ULARGE_INTEGER* totalFree);

// Turns the engine's check on and hands it the work folder and the margin
// ("Settings"/"DISK_MARGIN" in MiB; -1 or missing: GetDefaultDiskMargin).
void InitDiskMargin(const WorkFolder& workFolder);
// Bytes: 1 GiB on the system this layer presents (NT 6 and later).
double GetDefaultDiskMargin();

std::string GuardedWorkFolder();
double DiskMarginBytes();
// 4294967295 on FAT file systems (and when the file system cannot be asked),
// else 107374182399.
LONGLONG WorkDriveMaxFileSize();
// The extended free-space query, or null before the first set-up.
DiskFreeSpaceExFunction DiskFreeSpaceExFn();

// The mount point of the file system holding the path (of its nearest
// existing folder), with a trailing '/'; empty when nothing of it exists.
// It stands where the drive of a path stood.
std::string VolumeRootOf(const std::string& path);
