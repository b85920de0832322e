#include "PictureDecode.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

namespace winui::detail {
namespace {

// Larger pictures are refused rather than allocated.
constexpr unsigned kMaxSide = 16384;
constexpr unsigned long long kMaxPixels = 64ull * 1024 * 1024;

bool AcceptableSize(unsigned width, unsigned height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           static_cast<unsigned long long>(width) * height <= kMaxPixels;
}

// Rows of 8-bit samples, channels 3 (RGB) or 4 (RGBA), into an ARGB image.
juce::Image ImageFromRows(const std::vector<unsigned char>& pixels, unsigned width, unsigned height, int channels)
{
    juce::Image image(juce::Image::ARGB, static_cast<int>(width), static_cast<int>(height), false,
                      juce::SoftwareImageType());
    juce::Image::BitmapData data(image, juce::Image::BitmapData::writeOnly);
    const unsigned char* p = pixels.data();
    for (int y = 0; y < static_cast<int>(height); ++y)
        for (int x = 0; x < static_cast<int>(width); ++x, p += channels)
            data.setPixelColour(x, y, juce::Colour(p[0], p[1], p[2], static_cast<juce::uint8>(channels == 4 ? p[3] : 255)));
    return image;
}

juce::Image DecodePng(const void* bytes, std::size_t size)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes, size))
        return {};
    if (!AcceptableSize(png.width, png.height)) {
        png_image_free(&png);
        return {};
    }
    png.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return {};
    }
    return ImageFromRows(pixels, png.width, png.height, 4);
}

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegFail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void JpegQuiet(j_common_ptr) {}

// Only plain data lives between setjmp and a jump back to it.
bool DecodeJpegRows(const void* bytes, std::size_t size, std::vector<unsigned char>* pixels, unsigned* width,
                    unsigned* height)
{
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegFail;
    errors.manager.output_message = JpegQuiet;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, static_cast<const unsigned char*>(bytes), static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || !AcceptableSize(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    *width = info.output_width;
    *height = info.output_height;
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 3;
    pixels->assign(stride * info.output_height, 0);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels->data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

juce::Image DecodeJpeg(const void* bytes, std::size_t size)
{
    std::vector<unsigned char> pixels;
    unsigned width = 0, height = 0;
    if (!DecodeJpegRows(bytes, size, &pixels, &width, &height))
        return {};
    return ImageFromRows(pixels, width, height, 3);
}

struct MemoryReader {
    const unsigned char* data;
    std::size_t size;
    std::size_t position;
};

int ReadGifBytes(GifFileType* gif, GifByteType* out, int wanted)
{
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    const std::size_t take = std::min(static_cast<std::size_t>(wanted), reader->size - reader->position);
    std::memcpy(out, reader->data + reader->position, take);
    reader->position += take;
    return static_cast<int>(take);
}

// The first frame over a transparent screen.
juce::Image DecodeGif(const void* bytes, std::size_t size)
{
    MemoryReader reader{static_cast<const unsigned char*>(bytes), size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadGifBytes, &error);
    if (!gif)
        return {};
    std::vector<unsigned char> pixels;
    const bool sized = gif->SWidth > 0 && gif->SHeight > 0 &&
                       AcceptableSize(static_cast<unsigned>(gif->SWidth), static_cast<unsigned>(gif->SHeight));
    if (sized && DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
        const SavedImage& frame = gif->SavedImages[0];
        const GifImageDesc& desc = frame.ImageDesc;
        const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, 0, &control);
        if (colours && frame.RasterBits) {
            const auto width = static_cast<std::size_t>(gif->SWidth);
            pixels.assign(width * static_cast<std::size_t>(gif->SHeight) * 4, 0);
            for (int y = 0; y < desc.Height; ++y) {
                for (int x = 0; x < desc.Width; ++x) {
                    const int sx = desc.Left + x, sy = desc.Top + y;
                    if (sx < 0 || sy < 0 || sx >= gif->SWidth || sy >= gif->SHeight)
                        continue;
                    const int index = frame.RasterBits[static_cast<std::size_t>(y) * desc.Width + x];
                    if (index == control.TransparentColor || index >= colours->ColorCount)
                        continue;
                    const GifColorType c = colours->Colors[index];
                    unsigned char* p = &pixels[(static_cast<std::size_t>(sy) * width + sx) * 4];
                    p[0] = c.Red;
                    p[1] = c.Green;
                    p[2] = c.Blue;
                    p[3] = 255;
                }
            }
        }
    }
    const unsigned width = pixels.empty() ? 0 : static_cast<unsigned>(gif->SWidth);
    const unsigned height = pixels.empty() ? 0 : static_cast<unsigned>(gif->SHeight);
    DGifCloseFile(gif, &error);
    if (pixels.empty())
        return {};
    return ImageFromRows(pixels, width, height, 4);
}

tmsize_t ReadTiffBytes(thandle_t handle, void* out, tmsize_t wanted)
{
    auto* reader = static_cast<MemoryReader*>(handle);
    if (wanted <= 0 || reader->position >= reader->size)
        return 0;
    const std::size_t take = std::min(static_cast<std::size_t>(wanted), reader->size - reader->position);
    std::memcpy(out, reader->data + reader->position, take);
    reader->position += take;
    return static_cast<tmsize_t>(take);
}

tmsize_t WriteNoTiffBytes(thandle_t, void*, tmsize_t)
{
    return 0;
}

toff_t SeekTiff(thandle_t handle, toff_t offset, int whence)
{
    auto* reader = static_cast<MemoryReader*>(handle);
    const std::uint64_t base = whence == SEEK_CUR ? reader->position : whence == SEEK_END ? reader->size : 0;
    const std::uint64_t target = base + offset;
    if (target > reader->size)
        return static_cast<toff_t>(-1);
    reader->position = static_cast<std::size_t>(target);
    return target;
}

int CloseTiff(thandle_t)
{
    return 0;
}

toff_t TiffSize(thandle_t handle)
{
    return static_cast<MemoryReader*>(handle)->size;
}

int MapNoTiff(thandle_t, void**, toff_t*)
{
    return 0;
}

void UnmapNoTiff(thandle_t, void*, toff_t) {}

// Handled: libtiff prints nothing for a damaged picture.
int QuietTiff(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

juce::Image DecodeTiff(const void* bytes, std::size_t size)
{
    MemoryReader reader{static_cast<const unsigned char*>(bytes), size, 0};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, QuietTiff, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, QuietTiff, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(kMaxPixels * 4));
    TIFF* tiff = TIFFClientOpenExt("picture", "rm", &reader, ReadTiffBytes, WriteNoTiffBytes, SeekTiff, CloseTiff,
                                   TiffSize, MapNoTiff, UnmapNoTiff, options);
    TIFFOpenOptionsFree(options);
    if (!tiff)
        return {};
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint32_t> raster;
    if (TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) && TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) &&
        AcceptableSize(width, height)) {
        raster.assign(static_cast<std::size_t>(width) * height, 0);
        if (!TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 0))
            raster.clear();
    }
    TIFFClose(tiff);
    if (raster.empty())
        return {};
    std::vector<unsigned char> pixels(raster.size() * 4);
    for (std::size_t i = 0; i < raster.size(); ++i) {
        pixels[i * 4] = static_cast<unsigned char>(TIFFGetR(raster[i]));
        pixels[i * 4 + 1] = static_cast<unsigned char>(TIFFGetG(raster[i]));
        pixels[i * 4 + 2] = static_cast<unsigned char>(TIFFGetB(raster[i]));
        pixels[i * 4 + 3] = static_cast<unsigned char>(TIFFGetA(raster[i]));
    }
    return ImageFromRows(pixels, width, height, 4);
}

} // namespace

juce::Image DecodePicture(const void* bytes, std::size_t size)
{
    if (!bytes || size < 4)
        return {};
    const auto* b = static_cast<const unsigned char*>(bytes);
    if (b[0] == 0xFF && b[1] == 0xD8)
        return DecodeJpeg(bytes, size);
    if (size >= 8 && png_sig_cmp(b, 0, 8) == 0)
        return DecodePng(bytes, size);
    if (std::memcmp(b, "GIF8", 4) == 0)
        return DecodeGif(bytes, size);
    if (std::memcmp(b, "II*\0", 4) == 0 || std::memcmp(b, "MM\0*", 4) == 0)
        return DecodeTiff(bytes, size);
    return {};
}

} // namespace winui::detail
