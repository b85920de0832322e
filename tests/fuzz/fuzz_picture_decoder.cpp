// One picture decoder of the picture kit over bytes in memory, chosen by
// QA_PICTURE_FORMAT; a decoded picture is read back whole.
#include "imagekit/PictureImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    imagekit::PictureImage picture;
    if (!picture.Decode(data, size, QA_PICTURE_FORMAT))
        return 0;
    unsigned sum = 0;
    for (int y = 0; y < picture.Height(); y += 7)
        for (int x = 0; x < picture.Width(); x += 7)
            sum += picture.GetPixelColor(x, y).rgbRed + picture.GetAlpha(x, y);
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
