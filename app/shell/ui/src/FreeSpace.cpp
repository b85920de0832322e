// Free space of a folder's file system after the disk margin, and its text.
#include "shellui/StatusPanes.h"

#include "shell/DiskMargin.h"
#include "shell/WorkFolder.h"
#include "win32/files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

double GetDiskFreeBytes(LPCSTR folder, std::string* text)
{
    if (text)
        *text = "???Byte Free";
    double bytes = 0;
    if (DiskFreeSpaceExFunction query = DiskFreeSpaceExFn()) {
        ULARGE_INTEGER available{};
        if (!query(folder, &available, nullptr, nullptr))
            return -1;
        bytes = static_cast<double>(available.QuadPart);
    } else {
        DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
        if (!GetDiskFreeSpaceA(folder, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
            return -1;
        // In floating point: the 32-bit product overflows past 4 GB.
        bytes = static_cast<double>(sectorsPerCluster) * bytesPerSector * freeClusters;
    }
    bytes = std::max(0.0, bytes - DiskMarginBytes());
    if (text)
        *text = FormatFreeSpace(bytes);
    return bytes;
}

std::string FormatFreeSpace(double bytes)
{
    char text[64];
    const double k = bytes / 1024;
    if (std::floor(k) <= 1024) {
        std::snprintf(text, sizeof text, "%3.0f KB Free", k);
        return text;
    }
    const double m = k / 1024;
    if (std::floor(m) <= 1024) {
        std::snprintf(text, sizeof text, "%3.2f MB Free", std::floor(m * 100) / 100);
        return text;
    }
    const double g = m / 1024;
    std::snprintf(text, sizeof text, "%.2f GB Free", std::floor(g * 100) / 100);
    return text;
}

double GetWorkFolderFreeBytes(std::string* text)
{
    // The folder of the work folder path, without any file part.
    std::string folder = AppWorkFolder().Path();
    const std::size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos)
        folder.erase(slash + 1);
    return GetDiskFreeBytes(folder.c_str(), text);
}
