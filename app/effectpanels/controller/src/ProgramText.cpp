#include "effectpanels/ProgramText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

int GetNextTabField(const char* text, int offset, char* field, std::size_t size)
{
    if (size == 0)
        return -1;
    field[0] = '\0';
    const std::size_t length = std::strlen(text);
    if (offset < 0 || static_cast<std::size_t>(offset) > length)
        return -1;
    const char* from = text + offset;
    const std::size_t window = std::min(std::strlen(from), kProgramReadWindow);
    const void* tab = std::memchr(from, '\t', window);
    const std::size_t end = tab ? static_cast<std::size_t>(static_cast<const char*>(tab) - from) : window;
    const std::size_t kept = std::min(end, size - 1);
    std::memcpy(field, from, kept);
    field[kept] = '\0';
    return tab ? offset + static_cast<int>(end) + 1 : -1;
}

std::vector<std::optional<std::int32_t>> ReadProgramFields(const char* text, int count)
{
    std::vector<std::optional<std::int32_t>> values(static_cast<std::size_t>(count > 0 ? count : 0));
    char field[kProgramFieldSize];
    int at = GetNextTabField(text, 0, field); // field 0 names nothing
    for (int k = 1; k <= count && at != -1; ++k) {
        at = GetNextTabField(text, at, field);
        if (field[0] != '\0' && field[0] != ' ')
            values[static_cast<std::size_t>(k - 1)] = static_cast<std::int32_t>(std::atol(field));
    }
    return values;
}

void CopyProgramName(char (&out)[kProgramNameSize], const char* name)
{
    std::strncpy(out, name, kProgramNameSize - 1);
    out[kProgramNameSize - 1] = '\0';
}
