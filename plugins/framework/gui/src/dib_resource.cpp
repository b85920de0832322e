#include "framework/gui/DibResource.h"

#include <cstring>

#include "winui/WinGdi.h"

namespace framework {

const DibResourceEntry* DibResourceModule::Find(int32_t id) const {
  for (size_t i = 0; i < count; ++i)
    if (entries[i].id == id) return &entries[i];
  return nullptr;
}

bool CreateDIBPalette(const BITMAPINFOHEADER& header, int32_t* colourCount, DibPalette* out) {
  if (header.biBitCount > 8) {
    *colourCount = 0;
    return false;
  }
  const int32_t count = 1 << header.biBitCount;
  *colourCount = count;
  if (out == nullptr) return true;
  out->version = 0x300;
  out->entries.assign(static_cast<size_t>(count), DibPaletteEntry{0, 0, 0, 0});
  const auto* table = reinterpret_cast<const uint8_t*>(&header) + header.biSize;
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t* q = table + 4 * i;  // blue, green, red, reserved
    out->entries[static_cast<size_t>(i)] = DibPaletteEntry{q[2], q[1], q[0], 0};
  }
  return true;
}

namespace {

// Decodes the uncompressed rows into top-down 32-bit pixels (blue, green,
// red, unused), the layout the layer's colour bitmaps take.
bool DecodePixels(const BITMAPINFOHEADER& h, const uint8_t* colours, const uint8_t* bits, size_t bitsBytes,
                  std::vector<uint8_t>* out) {
  if (h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0) return false;
  const int bpp = h.biBitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
  const int64_t width = h.biWidth;
  const int64_t height = h.biHeight < 0 ? -static_cast<int64_t>(h.biHeight) : h.biHeight;
  const int64_t stride = ((width * bpp + 31) / 32) * 4;
  if (stride * height > static_cast<int64_t>(bitsBytes)) return false;
  out->assign(static_cast<size_t>(width * height * 4), 0);
  for (int64_t y = 0; y < height; ++y) {
    const int64_t source = h.biHeight > 0 ? height - 1 - y : y;
    const uint8_t* row = bits + source * stride;
    uint8_t* dest = out->data() + y * width * 4;
    for (int64_t x = 0; x < width; ++x) {
      uint8_t* p = dest + x * 4;
      if (bpp >= 24) {
        std::memcpy(p, row + x * (bpp / 8), 3);
        continue;
      }
      const int64_t bit = x * bpp;
      const int index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1 << bpp) - 1);
      std::memcpy(p, colours + 4 * index, 3);
    }
  }
  return true;
}

}  // namespace

HBITMAP LoadDIBitmapResource(const DibResourceModule& module, int32_t id, DibPalette* palette) {
  const DibResourceEntry* entry = module.Find(id);
  if (entry == nullptr || entry->size < sizeof(BITMAPINFOHEADER)) return nullptr;
  BITMAPINFOHEADER header;
  std::memcpy(&header, entry->data, sizeof header);
  if (header.biSize < sizeof header || header.biSize > entry->size) return nullptr;

  // The colour table is read in place: copy the whole resource so the header
  // and its table stay together and aligned.
  std::vector<uint8_t> packed(entry->data, entry->data + entry->size);
  const auto& packedHeader = *reinterpret_cast<const BITMAPINFOHEADER*>(packed.data());
  int32_t colours = 0;
  DibPalette made;
  const size_t tableEnd = header.biSize + 4 * static_cast<size_t>(header.biBitCount <= 8 ? 1 << header.biBitCount : 0);
  const bool hasTable = tableEnd <= packed.size();
  if (hasTable) CreateDIBPalette(packedHeader, &colours, &made);

  HBITMAP bitmap = nullptr;
  std::vector<uint8_t> pixels;
  const size_t bitsAt = header.biSize + 4 * static_cast<size_t>(colours);
  if (hasTable &&
      DecodePixels(header, packed.data() + header.biSize, packed.data() + bitsAt, packed.size() - bitsAt, &pixels)) {
    const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    bitmap = ::CreateBitmap(header.biWidth, height, 1, 32, pixels.data());
  }
  if (palette != nullptr) *palette = std::move(made);
  return bitmap;
}

BOOL CQVTBitmap::LoadDIBResource(const DibResourceModule& module, int32_t id, DibPalette* palette) {
  if (m_hObject != nullptr) return FALSE;
  HBITMAP bitmap = LoadDIBitmapResource(module, id, palette);
  return bitmap != nullptr && Attach(bitmap);
}

int32_t CQVTBitmap::GetWidth() const {
  BITMAP info{};
  return m_hObject != nullptr && GetBitmap(&info) != 0 ? info.bmWidth : 0;
}

int32_t CQVTBitmap::GetHeight() const {
  BITMAP info{};
  return m_hObject != nullptr && GetBitmap(&info) != 0 ? info.bmHeight : 0;
}

}  // namespace framework
