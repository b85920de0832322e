// Bitmaps the editors draw from, kept in each plug-in as packed
// device-independent bitmaps (header, colour table, bits) under numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "winui/Gdi.h"
#include "winui/WinGdiDib.h"

namespace framework {

struct DibResourceEntry {
  int32_t id;
  const uint8_t* data;
  size_t size;
};

// The resources of one plug-in module.
struct DibResourceModule {
  const DibResourceEntry* entries;
  size_t count;
  const DibResourceEntry* Find(int32_t id) const;
};

struct DibPaletteEntry {
  uint8_t red, green, blue, flags;
};

// The logical palette of a bitmap with 8 bits per pixel or fewer.
struct DibPalette {
  uint16_t version = 0;
  std::vector<DibPaletteEntry> entries;
  bool empty() const { return entries.empty(); }
};

// Null (count 0) above 8 bits per pixel; otherwise a full table of
// 2^bitCount entries, biClrUsed not consulted.
bool CreateDIBPalette(const BITMAPINFOHEADER& header, int32_t* colourCount, DibPalette* out);

// A screen bitmap of the packed bitmap; null when the number is missing
// (palette output untouched) or the bits do not fit their data.
HBITMAP LoadDIBitmapResource(const DibResourceModule& module, int32_t id, DibPalette* palette);

class CQVTBitmap : public CBitmap {
 public:
  // The object must hold no bitmap yet.
  BOOL LoadDIBResource(const DibResourceModule& module, int32_t id, DibPalette* palette = nullptr);
  int32_t GetWidth() const;
  int32_t GetHeight() const;
};

}  // namespace framework
