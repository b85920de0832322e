// The ID3v2 tag reader of DSF files over a tag held in memory.
#include "Id3v2Tag.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DSD_TAG tag;
    vxdsd::ParseId3v2Tag(data, size, tag);
    return 0;
}
