// Packed bitmaps: where the bits start for each depth, the row order, the
// palette of indexed bitmaps, and missing or short resources.
#include <cstring>

#include "KitFixture.h"

namespace {

using framework::CQVTBitmap;
using framework::DibPalette;
using framework::DibResourceEntry;
using framework::DibResourceModule;

std::vector<uint8_t> Header(int w, int h, int bpp) {
  std::vector<uint8_t> out(40, 0);
  auto put32 = [&](size_t at, int32_t v) { std::memcpy(out.data() + at, &v, 4); };
  put32(0, 40);
  put32(4, w);
  put32(8, h);
  out[12] = 1;
  out[14] = static_cast<uint8_t>(bpp);
  return out;
}

uint32_t PixelOf(HBITMAP bitmap, int x, int y) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  const COLORREF c = dc.GetPixel(x, y);
  ::SelectObject(dc, old);
  return static_cast<uint32_t>(GetRValue(c)) << 16 | static_cast<uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
}

TEST(DibResource, TwentyFourBitsStartAfterTheHeaderBottomRowFirst) {
  std::vector<uint8_t> dib = Header(3, 2, 24);
  // Bottom row first, each 9 bytes padded to 12: blue, green, red.
  const uint8_t bits[] = {0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0, 0, 0,
                          0xA1, 0xA2, 0xA3, 0xB1, 0xB2, 0xB3, 0xC1, 0xC2, 0xC3, 0, 0, 0};
  dib.insert(dib.end(), bits, bits + sizeof bits);
  const DibResourceEntry entries[] = {{5000, dib.data(), dib.size()}};
  const DibResourceModule module{entries, 1};
  DibPalette palette;
  palette.entries.resize(3);
  HBITMAP bitmap = framework::LoadDIBitmapResource(module, 5000, &palette);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_TRUE(palette.empty());
  EXPECT_EQ(PixelOf(bitmap, 0, 0), 0xA3A2A1u);
  EXPECT_EQ(PixelOf(bitmap, 2, 0), 0xC3C2C1u);
  EXPECT_EQ(PixelOf(bitmap, 0, 1), 0x030201u);
  EXPECT_EQ(PixelOf(bitmap, 1, 1), 0x131211u);
  ::DeleteObject(bitmap);
}

TEST(DibResource, FourBitsIndexAFullTableAndGiveAPalette) {
  std::vector<uint8_t> dib = Header(4, 1, 4);
  for (int i = 0; i < 16; ++i) {  // blue, green, red, reserved
    const uint8_t q[] = {static_cast<uint8_t>(i), static_cast<uint8_t>(0x40 + i), static_cast<uint8_t>(0x80 + i), 0};
    dib.insert(dib.end(), q, q + 4);
  }
  const uint8_t bits[] = {0x1F, 0x30, 0, 0};  // indices 1, 15, 3, 0
  dib.insert(dib.end(), bits, bits + sizeof bits);
  const DibResourceEntry entries[] = {{7, dib.data(), dib.size()}};
  const DibResourceModule module{entries, 1};
  DibPalette palette;
  HBITMAP bitmap = framework::LoadDIBitmapResource(module, 7, &palette);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_EQ(palette.entries.size(), 16u);
  EXPECT_EQ(palette.version, 0x300);
  EXPECT_EQ(palette.entries[15].red, 0x8F);
  EXPECT_EQ(palette.entries[15].green, 0x4F);
  EXPECT_EQ(palette.entries[15].blue, 0x0F);
  EXPECT_EQ(PixelOf(bitmap, 0, 0), 0x814101u);
  EXPECT_EQ(PixelOf(bitmap, 1, 0), 0x8F4F0Fu);
  EXPECT_EQ(PixelOf(bitmap, 2, 0), 0x834303u);
  EXPECT_EQ(PixelOf(bitmap, 3, 0), 0x804000u);
  ::DeleteObject(bitmap);
  // Without a palette output the palette is only used, not handed out.
  bitmap = framework::LoadDIBitmapResource(module, 7, nullptr);
  EXPECT_NE(bitmap, nullptr);
  ::DeleteObject(bitmap);
}

TEST(DibResource, MissingAndShortResourcesGiveNoBitmap) {
  std::vector<uint8_t> dib = Header(300, 200, 24);
  dib.resize(dib.size() + 900 * 200 - 1);  // one byte short of the bits
  const DibResourceEntry entries[] = {{1, dib.data(), dib.size()}};
  const DibResourceModule module{entries, 1};
  DibPalette palette;
  palette.entries.resize(2);
  EXPECT_EQ(framework::LoadDIBitmapResource(module, 2, &palette), nullptr);
  EXPECT_EQ(palette.entries.size(), 2u);  // untouched
  EXPECT_EQ(framework::LoadDIBitmapResource(module, 1, nullptr), nullptr);

  dib.push_back(0);
  const DibResourceEntry whole[] = {{1, dib.data(), dib.size()}};
  const DibResourceModule complete{whole, 1};
  CQVTBitmap bitmap;
  EXPECT_EQ(bitmap.GetWidth(), 0);
  ASSERT_TRUE(bitmap.LoadDIBResource(complete, 1));
  EXPECT_EQ(bitmap.GetWidth(), 300);
  EXPECT_EQ(bitmap.GetHeight(), 200);
  EXPECT_FALSE(bitmap.LoadDIBResource(complete, 1));  // already holds one
}

}  // namespace
