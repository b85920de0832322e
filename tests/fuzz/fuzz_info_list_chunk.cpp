// The LIST INFO reader on arbitrary list contents inside a well-formed wave file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzInputFile.h"
#include "document/InfoListChunk.h"

namespace {

void PutLE32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutText(std::vector<std::uint8_t>& out, const char* text)
{
    out.insert(out.end(), text, text + 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    std::vector<std::uint8_t> file;
    PutText(file, "RIFF");
    PutLE32(file, static_cast<std::uint32_t>(4 + 24 + 12 + 12 + size + (size & 1)));
    PutText(file, "WAVE");
    PutText(file, "fmt ");
    PutLE32(file, 16);
    const std::uint8_t format[16] = {1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0};
    file.insert(file.end(), format, format + 16);
    PutText(file, "data");
    PutLE32(file, 4);
    PutLE32(file, 0);
    PutText(file, "LIST");
    PutLE32(file, static_cast<std::uint32_t>(4 + size));
    PutText(file, "INFO");
    file.insert(file.end(), data, data + size);
    if (size & 1)
        file.push_back(0);

    CWaveInfoText texts;
    ReadInfoListChunk(InputFile().Hold(file.data(), file.size()), &texts);
    return 0;
}
