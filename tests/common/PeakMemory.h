// How far a piece of work raises the process's resident memory at its peak:
// the kernel's high-water mark is reset first, so earlier work does not count.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace peakmemory {

// A "Name:  <n> kB" line of /proc/self/status; -1 when missing.
inline std::int64_t StatusKb(const char* name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string wanted = std::string(name) + ":";
    while (std::getline(status, line))
        if (line.compare(0, wanted.size(), wanted) == 0)
            return std::stoll(line.substr(wanted.size()));
    return -1;
}

} // namespace peakmemory

// Kilobytes above the memory in use before the work; -1 when the kernel
// cannot reset its mark.
template <class Work>
std::int64_t PeakMemoryGrowthKb(Work work)
{
    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
        if (!reset.flush())
            return -1;
    }
    const std::int64_t before = peakmemory::StatusKb("VmRSS");
    work();
    const std::int64_t peak = peakmemory::StatusKb("VmHWM");
    return before < 0 || peak < 0 ? -1 : peak - before;
}
