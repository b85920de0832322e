// Parses arbitrary bytes as a READ TOC full-TOC answer of that many returned bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "TableOfContents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An exact-size copy so that a read past the returned bytes is caught.
    const std::vector<std::uint8_t> answer(data, data + size);
    vxcdr::TableOfContents toc;
    if (toc.ParseFullToc(answer.data(), answer.size())) {
        volatile int sum = 0;
        for (int i = 0; i <= toc.trackCount; ++i)
            sum = sum + toc.tracks[i].end.Frames() - toc.tracks[i].start.Frames();
    }
    return 0;
}
