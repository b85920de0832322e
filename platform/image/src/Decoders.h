// One decoder per picture format, each filling a picture from memory.
#pragma once

#include "imagekit/PictureImage.h"

namespace imagekit {

bool DecodeBmp(const std::uint8_t* data, std::size_t size, PictureImage& picture);
bool DecodeGif(const std::uint8_t* data, std::size_t size, PictureImage& picture);
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, PictureImage& picture);
bool DecodePng(const std::uint8_t* data, std::size_t size, PictureImage& picture);
bool DecodeTiff(const std::uint8_t* data, std::size_t size, PictureImage& picture);

}  // namespace imagekit
