// The memory status from /proc: MemAvailable for physical memory, swap for
// the rest of the page file, the address space for virtual memory.
#include "win32/heap.h"

#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace {

// x86-64 user address space.
constexpr unsigned long long kUserAddressSpace = 0x7FFFFFFFF000ull;

// "Name:   value kB" lines; returns the value in bytes, or false when absent.
bool ReadKilobytes(const char* path, const char* name, unsigned long long* bytes)
{
    std::FILE* file = std::fopen(path, "re");
    if (!file)
        return false;
    const std::size_t length = std::strlen(name);
    char line[256];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, file)) {
        unsigned long long kilobytes = 0;
        if (std::strncmp(line, name, length) == 0 && line[length] == ':' &&
            std::sscanf(line + length + 1, "%llu", &kilobytes) == 1) {
            *bytes = kilobytes * 1024;
            found = true;
        }
    }
    std::fclose(file);
    return found;
}

unsigned long long AddressSpace()
{
    struct rlimit limit;
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < kUserAddressSpace)
        return limit.rlim_cur;
    return kUserAddressSpace;
}

} // namespace

void GlobalMemoryStatus(LPMEMORYSTATUS status)
{
    if (!status)
        return;
    unsigned long long totalPhys = 0, availPhys = 0, totalSwap = 0, freeSwap = 0, mapped = 0;
    ReadKilobytes("/proc/meminfo", "MemTotal", &totalPhys);
    if (!ReadKilobytes("/proc/meminfo", "MemAvailable", &availPhys))
        ReadKilobytes("/proc/meminfo", "MemFree", &availPhys);
    ReadKilobytes("/proc/meminfo", "SwapTotal", &totalSwap);
    ReadKilobytes("/proc/meminfo", "SwapFree", &freeSwap);
    ReadKilobytes("/proc/self/status", "VmSize", &mapped);
    const unsigned long long space = AddressSpace();

    status->dwLength = sizeof(MEMORYSTATUS);
    status->dwMemoryLoad = totalPhys ? static_cast<DWORD>(100 - availPhys * 100 / totalPhys) : 0;
    status->dwTotalPhys = totalPhys;
    status->dwAvailPhys = availPhys;
    status->dwTotalPageFile = totalPhys + totalSwap;
    status->dwAvailPageFile = availPhys + freeSwap;
    status->dwTotalVirtual = space;
    status->dwAvailVirtual = mapped < space ? space - mapped : 0;
}
