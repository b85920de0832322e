#include "shell/TextBytes.h"

std::size_t Utf8SequenceLength(const char* text, std::size_t length, std::size_t index)
{
    const auto lead = static_cast<unsigned char>(text[index]);
    std::size_t size = 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        size = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        size = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        size = 4;
    if (index + size > length)
        return 1;
    for (std::size_t i = 1; i < size; ++i)
        if ((static_cast<unsigned char>(text[index + i]) & 0xC0) != 0x80)
            return 1;
    return size;
}

BOOL IsDbcsLeadByteAt(const char* text, std::size_t length, std::size_t index)
{
    for (std::size_t i = 0; i < length;) {
        const std::size_t size = Utf8SequenceLength(text, length, i);
        if (i == index)
            return size > 1;
        if (i > index)
            break;
        i += size;
    }
    return FALSE;
}

void AppendTrailingSlash(std::string& path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
}
