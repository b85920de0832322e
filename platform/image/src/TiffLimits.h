// What a TIFF's first picture may cost before any of it is decoded.
#pragma once

#include <tiffio.h>

#include <cstdint>

namespace imagekit {

// Whether the picture's size could come from the bytes its strips or tiles
// hold in a file of fileSize bytes, and they are few enough to walk. A codec
// without such a bound takes only small pictures; one the library lacks, none.
bool TiffFitsItsBytes(TIFF* tiff, std::uint64_t fileSize);

}  // namespace imagekit
