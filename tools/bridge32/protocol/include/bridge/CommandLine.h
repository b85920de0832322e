// The bridge process's command line: the plug-in's path, "@", the number
// (instance x 65536 + processor index) and optionally "@" and the modal flag.
#pragma once

#include <cstdint>
#include <string>

namespace bridge {

struct CommandLine {
    std::string dllPath;
    int32_t number = 0;
    int32_t modal = 0;
};

CommandLine ParseCommandLine(const std::string& text);
std::string FormatCommandLine(const std::string& dllPath, int32_t number, int32_t modal);

inline int32_t InstanceOf(int32_t number)
{
    return number >> 16;
}
// The processor to bind the workers to, or -1 for none (0xFFFF, or not below
// the processor count).
int CpuIndexOf(int32_t number, int processorCount);

} // namespace bridge
