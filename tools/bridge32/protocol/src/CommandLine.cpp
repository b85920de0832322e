#include "bridge/CommandLine.h"

#include <cstdlib>

namespace bridge {

namespace {

// Leading decimal digits with an optional sign; anything else reads as 0.
int32_t ReadNumber(const std::string& text)
{
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

CommandLine ParseCommandLine(const std::string& text)
{
    CommandLine line;
    // An "@" at the very start splits nothing.
    const std::size_t first = text.size() > 1 ? text.find('@', 1) : std::string::npos;
    if (first == std::string::npos)
        return line;
    line.dllPath = text.substr(0, first);
    const std::string rest = text.substr(first + 1);
    const std::size_t second = rest.size() > 1 ? rest.find('@', 1) : std::string::npos;
    if (second == std::string::npos) {
        line.number = ReadNumber(rest);
        return line;
    }
    line.number = ReadNumber(rest.substr(0, second));
    line.modal = ReadNumber(rest.substr(second + 1));
    return line;
}

std::string FormatCommandLine(const std::string& dllPath, int32_t number, int32_t modal)
{
    std::string text = dllPath + "@" + std::to_string(number);
    if (modal != 0)
        text += "@" + std::to_string(modal);
    return text;
}

int CpuIndexOf(int32_t number, int processorCount)
{
    const int index = number & 0xFFFF;
    return index == 0xFFFF || index >= processorCount ? -1 : index;
}

} // namespace bridge
