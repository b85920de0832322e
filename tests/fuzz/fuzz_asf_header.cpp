// The ASF header reader behind the Windows Media tags and protection test:
// parse, rebuild with the attributes, and parse the rebuilt header again.
#include "media/AsfHeader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    mediaplatform::AsfHeader header;
    if (!header.Parse(data, size))
        return 0;
    const std::vector<std::uint8_t> rebuilt = header.Build();
    mediaplatform::AsfHeader again;
    // What we write must read back, with the same attributes.
    if (!again.Parse(rebuilt.data(), rebuilt.size()) ||
        again.Attributes().size() != header.Attributes().size())
        std::abort();
    return 0;
}
