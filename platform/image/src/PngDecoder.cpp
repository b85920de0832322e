#include "Decoders.h"

#include <png.h>

namespace imagekit {

namespace {

// Deflate's longest match, 258 bytes, takes 2 bits or more.
constexpr std::uint64_t kDeflateRatio = 1032;

// The fewest bytes the filtered rows inflate to, from the header chunk that
// the library has already found first: a filter byte a row and the pixels'
// bits (interlacing only adds filter bytes).
std::uint64_t LeastInflatedBytes(const std::uint8_t* data, std::uint64_t width, std::uint64_t height)
{
    const unsigned depth = data[24];
    const unsigned colourType = data[25];
    const unsigned samples = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    return height + width * height * depth * samples / 8;
}

}  // namespace

bool DecodePng(const std::uint8_t* data, std::size_t size, PictureImage& picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return false;
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    if (!AcceptablePictureSize(image.width, image.height) ||
        !CouldComeFrom(LeastInflatedBytes(data, image.width, image.height), size, kDeflateRatio)) {
        png_image_free(&image);
        return false;
    }
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    picture.SetPixels24(width, height, pixels.data(), alpha ? 4 : 3, alpha);
    return true;
}

}  // namespace imagekit
