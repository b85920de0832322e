#include "Decoders.h"
#include "TiffLimits.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <vector>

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

int Quiet(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

// The most one allocation of the library may take: a strip of the largest
// picture taken, in 16-bit samples with alpha.
constexpr tmsize_t kMaxLibraryAllocation = PictureImage::kMaxPixels * 8;

TIFF* OpenMemory(Memory& memory)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxLibraryAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
    TIFF* tiff = TIFFClientOpenExt("picture", "rm", &memory, ReadMemory, NoWrite, SeekMemory, CloseMemory,
                                   SizeOfMemory, nullptr, nullptr, options);
    TIFFOpenOptionsFree(options);
    return tiff;
}

// The library's packed pixels, in place, as red, green, blue and alpha bytes.
IMAGEKIT_PIXEL_LOOP void UnpackRgba(std::uint8_t* raster, std::size_t count)
{
    for (std::uint8_t* p = raster; p != raster + 4 * count; p += 4) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, p, 4);
        p[0] = static_cast<std::uint8_t>(TIFFGetR(pixel));
        p[1] = static_cast<std::uint8_t>(TIFFGetG(pixel));
        p[2] = static_cast<std::uint8_t>(TIFFGetB(pixel));
        p[3] = static_cast<std::uint8_t>(TIFFGetA(pixel));
    }
}

// The first picture, top-down, in 4 bytes a pixel.
bool ReadRgba(TIFF* tiff, std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t>& raster)
{
    const std::size_t count = static_cast<std::size_t>(width) * height;
    raster.resize(4 * count);
    // The library writes whole words; the buffer's allocation is aligned for them.
    if (!TIFFReadRGBAImageOriented(tiff, width, height, reinterpret_cast<std::uint32_t*>(raster.data()),
                                   ORIENTATION_TOPLEFT, 1))
        return false;
    UnpackRgba(raster.data(), count);
    return true;
}

}  // namespace

bool DecodeTiff(const std::uint8_t* data, std::size_t size, PictureImage& picture)
{
    Memory memory{data, size, 0};
    TIFF* tiff = OpenMemory(memory);
    if (!tiff)
        return false;
    std::uint32_t width = 0, height = 0;
    std::uint16_t extra = 0;
    std::uint16_t* extraKinds = nullptr;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extra, &extraKinds);
    std::vector<std::uint8_t> raster;
    const bool ok = AcceptablePictureSize(width, height) && TiffFitsItsBytes(tiff, size) &&
                    ReadRgba(tiff, width, height, raster);
    TIFFClose(tiff);
    if (ok)
        picture.SetPixels24(static_cast<int>(width), static_cast<int>(height), raster.data(), 4, extra > 0);
    return ok;
}

}  // namespace imagekit
