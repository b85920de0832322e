#include "ProbeCommandLine.h"

#include <cstdlib>

ProbeCommandLine ParseProbeCommandLine(const std::string& text)
{
    ProbeCommandLine line;
    const std::size_t at = text.find('@');
    if (at == std::string::npos || at == 0)
        return line;
    line.path = text.substr(0, at);
    const long rate = std::strtol(text.c_str() + at + 1, nullptr, 10);
    line.rate = rate > 0 && rate < 100000000 ? static_cast<int32_t>(rate) : 0;
    return line;
}
