// One decoder per picture format, each filling a picture from memory.
#pragma once

#include "imagekit/PictureImage.h"

// Pixel loops decide nothing about the file: the fuzz targets' coverage
// probes there only slow the largest pictures down several times over.
#if defined(__clang__)
#define IMAGEKIT_PIXEL_LOOP __attribute__((no_sanitize("coverage")))
#else
#define IMAGEKIT_PIXEL_LOOP
#endif

namespace imagekit {

bool DecodeBmp(const std::uint8_t* data, std::size_t size, PictureImage& picture);
bool DecodeGif(const std::uint8_t* data, std::size_t size, PictureImage& picture);
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, PictureImage& picture);
bool DecodePng(const std::uint8_t* data, std::size_t size, PictureImage& picture);
bool DecodeTiff(const std::uint8_t* data, std::size_t size, PictureImage& picture);

// Whether width x height is a picture size the kit takes at all.
inline bool AcceptablePictureSize(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= PictureImage::kMaxPixels / height;
}

// Whether a codec that makes at most `ratio` units out of one byte could have
// made `decoded` units out of `encoded` bytes: a picture declared larger than
// its bytes can hold is refused before anything is allocated for it.
inline bool CouldComeFrom(std::uint64_t decoded, std::uint64_t encoded, std::uint64_t ratio)
{
    return decoded / ratio + (decoded % ratio != 0 ? 1 : 0) <= encoded;
}

}  // namespace imagekit
