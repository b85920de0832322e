// Any bytes read as lines: every byte but the delimiters (and a CR before an
// LF) comes back, in order.
#include "FuzzInputFile.h"
#include "shell/LineFiles.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile input;
    Myifstream file;
    if (!file.OpenPerUser(input.Hold(data, size), false))
        std::abort();
    std::string joined, line;
    while (!file.IsEOF()) {
        if (!file.ReadLine(line))
            std::abort();
        joined += line + "\n";
    }
    std::string expected(reinterpret_cast<const char*>(data), size);
    std::string normal;
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (!(expected[i] == '\r' && i + 1 < expected.size() && expected[i + 1] == '\n'))
            normal += expected[i];
    if (!normal.empty() && normal.back() != '\n')
        normal += '\n';
    if (joined != normal)
        std::abort();
    return 0;
}
