#include "Decoders.h"

#include <png.h>

namespace imagekit {

bool DecodePng(const std::uint8_t* data, std::size_t size, PictureImage& picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return false;
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    if (width <= 0 || height <= 0 || static_cast<std::int64_t>(width) * height > PictureImage::kMaxPixels) {
        png_image_free(&image);
        return false;
    }
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    if (!alpha) {
        picture.SetPixels24(width, height, pixels.data(), nullptr);
        return true;
    }
    const std::size_t count = static_cast<std::size_t>(width) * height;
    std::vector<std::uint8_t> rgb(count * 3);
    std::vector<std::uint8_t> a(count);
    for (std::size_t i = 0; i < count; ++i) {
        rgb[3 * i] = pixels[4 * i];
        rgb[3 * i + 1] = pixels[4 * i + 1];
        rgb[3 * i + 2] = pixels[4 * i + 2];
        a[i] = pixels[4 * i + 3];
    }
    picture.SetPixels24(width, height, rgb.data(), a.data());
    return true;
}

}  // namespace imagekit
