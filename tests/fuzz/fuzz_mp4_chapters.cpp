// The MP4 chapter boxes on arbitrary bytes: the box walk never reaches past
// its input and a "chpl" box never yields more chapters (or longer titles)
// than its bytes hold.
#include "ChapterBoxes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::size_t udta = 0, udtaSize = 0, chpl = 0, chplSize = 0;
    if (FindBox(data, size, "udta", &udta, &udtaSize)) {
        if (udta + udtaSize > size)
            std::abort();
        if (FindBox(data + udta, udtaSize, "chpl", &chpl, &chplSize) && chpl + chplSize > udtaSize)
            std::abort();
    }
    std::size_t bytes = 0;
    const auto chapters = ParseChplPayload(data, size);
    for (const Mp4Chapter& chapter : chapters)
        bytes += 9 + chapter.title.size();
    if (bytes > size)
        std::abort();
    return 0;
}
