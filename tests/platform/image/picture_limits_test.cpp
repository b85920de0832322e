// The picture kit against the sizes that files declare: pictures made by
// ImageMagick and packed as tightly as each codec packs them still decode;
// small ones patched to declare far more pixels than their bytes can hold
// are refused, as are floods of scans and oversized later frames.
#include "imagekit/PictureImage.h"

#include "PeakMemory.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using imagekit::PictureImage;
using Bytes = std::vector<std::uint8_t>;

// A picture ImageMagick makes from its arguments, empty when it cannot.
Bytes Make(const TempDir& dir, const std::string& name, const std::string& arguments)
{
    const std::string path = dir.file(name);
    if (std::system(("convert " + arguments + " '" + path + "' >/dev/null 2>&1").c_str()) != 0)
        return {};
    return ReadAllBytes(path);
}

bool Decodes(const Bytes& file, int format)
{
    PictureImage picture;
    return picture.Decode(file.data(), file.size(), format);
}

void PutLe(Bytes& b, std::size_t at, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void PutBe(Bytes& b, std::size_t at, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * (bytes - 1 - i)));
}

std::uint32_t GetLe(const Bytes& b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + i];
    return v;
}

// The header chunk's width and height, and its check sum again.
void DeclarePng(Bytes& png, std::uint32_t width, std::uint32_t height)
{
    PutBe(png, 16, width, 4);
    PutBe(png, 20, height, 4);
    PutBe(png, 29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)), 4);
}

// The size of the start-of-frame segment.
void DeclareJpeg(Bytes& jpeg, std::uint32_t width, std::uint32_t height)
{
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] >= 0xC0 && jpeg[i + 1] <= 0xC2) {
            PutBe(jpeg, i + 5, height, 2);
            PutBe(jpeg, i + 7, width, 2);
            return;
        }
    ADD_FAILURE() << "no start of frame";
}

// Offsets of the image descriptors, past the colour tables and extensions.
std::vector<std::size_t> GifImages(const Bytes& gif)
{
    std::vector<std::size_t> images;
    auto table = [](std::uint8_t flags) { return flags & 0x80 ? 3u << ((flags & 7) + 1) : 0u; };
    std::size_t at = 13 + table(gif[10]);
    while (at < gif.size() && gif[at] != 0x3B) {
        if (gif[at] == 0x2C) {
            images.push_back(at);
            at += 10 + table(gif[at + 9]) + 1;
        } else {
            at += 2;
        }
        // The data sub-blocks of the image or the extension.
        while (at < gif.size() && gif[at] != 0)
            at += gif[at] + 1;
        ++at;
    }
    return images;
}

void DeclareGifImage(Bytes& gif, std::size_t image, std::uint32_t width, std::uint32_t height)
{
    PutLe(gif, image + 5, width, 2);
    PutLe(gif, image + 7, height, 2);
}

// Width, height and rows per strip of a little-endian file's first directory.
void DeclareTiff(Bytes& tiff, std::uint32_t width, std::uint32_t height, std::uint32_t rowsPerStrip)
{
    ASSERT_EQ(tiff[0], 'I');
    const std::size_t ifd = GetLe(tiff, 4, 4);
    const std::uint32_t entries = GetLe(tiff, ifd, 2);
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t entry = ifd + 2 + 12 * i;
        const std::uint32_t tag = GetLe(tiff, entry, 2);
        const int bytes = GetLe(tiff, entry + 2, 2) == 3 ? 2 : 4;
        if (tag == 256)
            PutLe(tiff, entry + 8, width, bytes);
        if (tag == 257)
            PutLe(tiff, entry + 8, height, bytes);
        if (tag == 278)
            PutLe(tiff, entry + 8, rowsPerStrip, bytes);
    }
}

TEST(PictureLimitsTest, TightlyPackedPicturesDecode)
{
    // White with a black block at the bottom-right corner: long runs that
    // each codec packs near its best.
    const std::string white = "-size 2048x2048 xc:white -fill black -draw 'rectangle 2032,2032 2047,2047' ";
    const struct {
        const char* name;
        std::string arguments;
        int format;
        int tolerance;
    } cases[] = {
        {"deflate.png", white, imagekit::kFormatPng, 0},
        {"deflate.tif", white + "-type truecolor -compress zip", imagekit::kFormatTiff, 0},
        {"lzw.tif", white + "-type truecolor -compress lzw", imagekit::kFormatTiff, 0},
        {"packbits.tif", white + "-type truecolor -compress rle", imagekit::kFormatTiff, 0},
        {"fax.tif", white + "-compress group4", imagekit::kFormatTiff, 0},
        {"jpeg.tif", white + "-compress jpeg -quality 10", imagekit::kFormatTiff, 24},
        {"low.jpg", white + "-quality 10", imagekit::kFormatJpeg, 24},
        {"flat.gif", white, imagekit::kFormatGif, 0},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const Bytes file = Make(dir, c.name, c.arguments);
        ASSERT_FALSE(file.empty()) << c.name;
        PictureImage picture;
        ASSERT_TRUE(picture.Decode(file.data(), file.size(), c.format)) << c.name << ", " << file.size() << " bytes";
        EXPECT_EQ(picture.Width(), 2048) << c.name;
        EXPECT_EQ(picture.Height(), 2048) << c.name;
        EXPECT_GE(picture.GetPixelColor(0, 0).rgbRed, 255 - c.tolerance) << c.name;
        EXPECT_LE(picture.GetPixelColor(2040, 2040).rgbGreen, c.tolerance) << c.name;
    }
}

TEST(PictureLimitsTest, SmallFilesDeclaringHugePicturesAreRefused)
{
    constexpr std::uint32_t kSide = 8192;
    const std::string small = "-size 16x16 plasma:red-blue -seed 7 ";
    const struct {
        const char* name;
        std::string arguments;
        int format;
        void (*declare)(Bytes&);
    } cases[] = {
        {"s.png", small, imagekit::kFormatPng, [](Bytes& b) { DeclarePng(b, kSide, kSide); }},
        {"s.jpg", small, imagekit::kFormatJpeg, [](Bytes& b) { DeclareJpeg(b, kSide, kSide); }},
        {"p.jpg", small + "-interlace jpeg", imagekit::kFormatJpeg, [](Bytes& b) { DeclareJpeg(b, kSide, kSide); }},
        {"s.gif", small, imagekit::kFormatGif,
         [](Bytes& b) { DeclareGifImage(b, GifImages(b).at(0), kSide, kSide); }},
        {"s.bmp", small, imagekit::kFormatBmp, [](Bytes& b) { PutLe(b, 18, kSide, 4), PutLe(b, 22, kSide, 4); }},
        {"raw.tif", small + "-compress none", imagekit::kFormatTiff,
         [](Bytes& b) { DeclareTiff(b, kSide, kSide, kSide); }},
        // More strips than the file has bytes.
        {"rows.tif", small + "-compress none", imagekit::kFormatTiff,
         [](Bytes& b) { DeclareTiff(b, kSide, kSide, 1); }},
        {"lzw.tif", small + "-compress lzw", imagekit::kFormatTiff,
         [](Bytes& b) { DeclareTiff(b, kSide, kSide, kSide); }},
        {"zip.tif", small + "-compress zip", imagekit::kFormatTiff,
         [](Bytes& b) { DeclareTiff(b, kSide, kSide, kSide); }},
        {"rle.tif", small + "-compress rle", imagekit::kFormatTiff,
         [](Bytes& b) { DeclareTiff(b, kSide, kSide, kSide); }},
        {"fax.tif", small + "-monochrome -compress group4", imagekit::kFormatTiff,
         [](Bytes& b) { DeclareTiff(b, kSide, kSide, kSide); }},
        {"jpeg.tif", small + "-compress jpeg", imagekit::kFormatTiff,
         [](Bytes& b) { DeclareTiff(b, kSide, kSide, kSide); }},
    };
    TempDir dir;
    for (const auto& c : cases) {
        Bytes file = Make(dir, c.name, c.arguments);
        ASSERT_FALSE(file.empty()) << c.name;
        ASSERT_TRUE(Decodes(file, c.format)) << c.name << " as made";
        c.declare(file);
        EXPECT_FALSE(Decodes(file, c.format)) << c.name << " declaring " << kSide << " x " << kSide;
    }
}

// The value of the first directory's compression entry.
void SetTiffCompression(Bytes& tiff, std::uint16_t compression)
{
    const std::size_t ifd = GetLe(tiff, 4, 4);
    for (std::uint32_t i = 0; i < GetLe(tiff, ifd, 2); ++i)
        if (GetLe(tiff, ifd + 2 + 12 * i, 2) == 259)
            PutLe(tiff, ifd + 2 + 12 * i + 8, compression, 2);
}

TEST(PictureLimitsTest, TiffCodecsWithoutABoundTakeOnlySmallPicturesAndUnknownOnesNone)
{
    constexpr std::uint32_t kSide = 8192;
    const std::string small = "-size 16x16 plasma:red-blue -seed 7 ";
    const struct {
        const char* name;
        std::string arguments;
        int compression; // put in after making, or 0
        bool decodesAsMade;
    } cases[] = {
        {"zstd.tif", small + "-compress zstd", 0, true},
        {"lzma.tif", small + "-compress lzma", 0, true},
        {"unknown.tif", small + "-compress lzw", 12345, false},
    };
    TempDir dir;
    for (const auto& c : cases) {
        Bytes file = Make(dir, c.name, c.arguments);
        ASSERT_FALSE(file.empty()) << c.name;
        if (c.compression)
            SetTiffCompression(file, static_cast<std::uint16_t>(c.compression));
        EXPECT_EQ(Decodes(file, imagekit::kFormatTiff), c.decodesAsMade) << c.name << " as made";
        DeclareTiff(file, kSide, kSide, kSide);
        bool decoded = true;
        const std::int64_t grown = PeakMemoryGrowthKb([&] { decoded = Decodes(file, imagekit::kFormatTiff); });
        EXPECT_FALSE(decoded) << c.name << " declaring " << kSide << " x " << kSide;
        ASSERT_GE(grown, 0) << "the kernel keeps no resettable peak";
        EXPECT_LT(grown, 32 * 1024) << c.name << ": kB taken for " << file.size() << " bytes";
    }
}

TEST(PictureLimitsTest, ProgressiveJpegScanFloodIsRefused)
{
    TempDir dir;
    const Bytes file = Make(dir, "p.jpg", "-size 64x64 plasma:red-blue -seed 3 -interlace jpeg");
    ASSERT_GT(file.size(), 4u);
    std::size_t lastScan = 0;
    for (std::size_t i = 0; i + 1 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == 0xDA)
            lastScan = i;
    ASSERT_GT(lastScan, 0u);
    // The last scan again and again before the end marker.
    auto repeated = [&](int times) {
        Bytes out(file.begin(), file.end() - 2);
        for (int i = 0; i < times; ++i)
            out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(lastScan), file.end() - 2);
        out.insert(out.end(), {0xFF, 0xD9});
        return out;
    };
    EXPECT_TRUE(Decodes(repeated(20), imagekit::kFormatJpeg));
    EXPECT_FALSE(Decodes(repeated(600), imagekit::kFormatJpeg));
}

TEST(PictureLimitsTest, GifShowsItsFirstImageWhateverFollows)
{
    TempDir dir;
    Bytes file = Make(dir, "a.gif", "-size 16x8 xc:red xc:blue");
    const std::vector<std::size_t> images = GifImages(file);
    ASSERT_EQ(images.size(), 2u);
    // A later frame that alone would take 4 GB.
    DeclareGifImage(file, images[1], 65535, 65535);
    PictureImage picture;
    ASSERT_TRUE(picture.Decode(file.data(), file.size(), imagekit::kFormatGif));
    EXPECT_EQ(picture.Width(), 16);
    EXPECT_EQ(picture.Height(), 8);
    EXPECT_EQ(picture.GetPixelColor(3, 3).rgbRed, 255);
    EXPECT_EQ(picture.GetPixelColor(3, 3).rgbBlue, 0);
    // Cut inside the second frame.
    file.resize(images[1] + 14);
    EXPECT_TRUE(picture.Decode(file.data(), file.size(), imagekit::kFormatGif));
}

}  // namespace
