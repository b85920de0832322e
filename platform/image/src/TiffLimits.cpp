#include "TiffLimits.h"

#include "Decoders.h"

#include <algorithm>

namespace imagekit {

namespace {

// Pixels a picture may have in a codec whose output sets no bound short of
// the picture size: decoding the largest of them stays cheap.
constexpr std::uint64_t kUnboundedCodecPixels = 1 << 22;

// Decoded bytes that one encoded byte can become at most; 0 where the codec
// sets no bound short of the picture size.
std::uint64_t MostBytesFromOneByte(TIFF* tiff, std::uint16_t compression)
{
    switch (compression) {
    case COMPRESSION_NONE:
        return 1;
    // Two bytes repeat one byte 128 times.
    case COMPRESSION_PACKBITS:
        return 64;
    // A code takes 9 bits or more and stands for at most 5119 bytes, the
    // size of the decoder's table.
    case COMPRESSION_LZW:
        return 5119 * 8 / 9 + 1;
    // The longest match, 258 bytes, takes 2 bits or more.
    case COMPRESSION_DEFLATE:
    case COMPRESSION_ADOBE_DEFLATE:
        return 1032;
    // Each 8 x 8 block of a component takes a bit or more, in samples of up
    // to 2 bytes.
    case COMPRESSION_JPEG:
        return 64 * 2 * 8;
    // Each line takes a bit or more.
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTRLEW:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4:
        return 8 * TIFFScanlineSize64(tiff);
    default:
        return 0;
    }
}

// Bytes the strips or tiles hold once decoded, 0 when that overflows.
std::uint64_t DecodedBytes(TIFF* tiff, std::uint32_t striles)
{
    if (TIFFIsTiled(tiff)) {
        const std::uint64_t tile = TIFFTileSize64(tiff);
        return tile <= UINT64_MAX / striles ? tile * striles : 0;
    }
    std::uint32_t height = 0;
    std::uint16_t planes = PLANARCONFIG_CONTIG;
    std::uint16_t samples = 1;
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planes);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    // One plane's strips hold one sample of each pixel.
    return TIFFVStripSize64(tiff, height) * (planes == PLANARCONFIG_SEPARATE ? samples : 1);
}

}  // namespace

bool TiffFitsItsBytes(TIFF* tiff, std::uint64_t fileSize)
{
    const std::uint32_t striles = TIFFIsTiled(tiff) ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    // Each strip or tile takes a byte of the file or more.
    if (striles == 0 || striles > fileSize)
        return false;
    std::uint64_t encoded = 0;
    for (std::uint32_t i = 0; i < striles; ++i) {
        int error = 0;
        const std::uint64_t offset = TIFFGetStrileOffsetWithErr(tiff, i, &error);
        const std::uint64_t count = TIFFGetStrileByteCountWithErr(tiff, i, &error);
        if (error)
            return false;
        if (offset < fileSize)
            encoded += std::min(count, fileSize - offset);
    }
    std::uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    const std::uint64_t ratio = MostBytesFromOneByte(tiff, compression);
    if (ratio == 0) {
        // A few bytes could stand for the largest picture taken; a codec the
        // library lacks decodes nothing at all.
        std::uint32_t width = 0, height = 0;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
        return TIFFIsCODECConfigured(compression) &&
               static_cast<std::uint64_t>(width) * height <= kUnboundedCodecPixels;
    }
    const std::uint64_t decoded = DecodedBytes(tiff, striles);
    return decoded > 0 && CouldComeFrom(decoded, encoded, ratio);
}

}  // namespace imagekit
