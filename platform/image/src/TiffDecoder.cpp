#include "Decoders.h"

#include <tiffio.h>

#include <cstring>

namespace imagekit {

namespace {

struct Memory {
    const std::uint8_t* data;
    toff_t size;
    toff_t at;
};

tsize_t ReadMemory(thandle_t h, tdata_t out, tsize_t count)
{
    auto* m = static_cast<Memory*>(h);
    if (count <= 0 || m->at >= m->size)
        return 0;
    const toff_t n = std::min(static_cast<toff_t>(count), m->size - m->at);
    std::memcpy(out, m->data + m->at, n);
    m->at += n;
    return static_cast<tsize_t>(n);
}

tsize_t NoWrite(thandle_t, tdata_t, tsize_t)
{
    return 0;
}

toff_t SeekMemory(thandle_t h, toff_t offset, int whence)
{
    auto* m = static_cast<Memory*>(h);
    const toff_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->at : m->size;
    if (offset > UINT64_MAX - base)
        return static_cast<toff_t>(-1);
    m->at = base + offset;
    return m->at;
}

int CloseMemory(thandle_t)
{
    return 0;
}

toff_t SizeOfMemory(thandle_t h)
{
    return static_cast<Memory*>(h)->size;
}

}  // namespace

bool DecodeTiff(const std::uint8_t* data, std::size_t size, PictureImage& picture)
{
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    Memory memory{data, size, 0};
    TIFF* tiff = TIFFClientOpen("picture", "rm", &memory, ReadMemory, NoWrite, SeekMemory, CloseMemory, SizeOfMemory,
                                nullptr, nullptr);
    if (!tiff)
        return false;
    std::uint32_t width = 0, height = 0;
    std::uint16_t extra = 0;
    std::uint16_t* extraKinds = nullptr;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extra, &extraKinds);
    bool ok = width > 0 && height > 0 && static_cast<std::int64_t>(width) * height <= PictureImage::kMaxPixels;
    if (ok) {
        const std::size_t count = static_cast<std::size_t>(width) * height;
        std::vector<std::uint32_t> raster(count);
        ok = TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 0) != 0;
        if (ok) {
            std::vector<std::uint8_t> rgb(count * 3);
            std::vector<std::uint8_t> alpha(count);
            for (std::size_t i = 0; i < count; ++i) {
                rgb[3 * i] = static_cast<std::uint8_t>(TIFFGetR(raster[i]));
                rgb[3 * i + 1] = static_cast<std::uint8_t>(TIFFGetG(raster[i]));
                rgb[3 * i + 2] = static_cast<std::uint8_t>(TIFFGetB(raster[i]));
                alpha[i] = static_cast<std::uint8_t>(TIFFGetA(raster[i]));
            }
            picture.SetPixels24(static_cast<int>(width), static_cast<int>(height), rgb.data(),
                                extra > 0 ? alpha.data() : nullptr);
        }
    }
    TIFFClose(tiff);
    return ok;
}

}  // namespace imagekit
