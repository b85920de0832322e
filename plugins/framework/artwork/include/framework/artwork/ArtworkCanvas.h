// What the build-time artwork generators share: a pixel canvas, its packed
// device-independent bitmap form, the writer of the generated C++ source,
// and the pictures more than one editor draws alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace artwork {

struct Image {
  int w, h;
  std::vector<uint32_t> px;  // 0xRRGGBB, top-down
  Image(int width, int height, uint32_t fill)
      : w(width), h(height), px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}
  void Set(int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<std::size_t>(y * w + x)] = c;
  }
  void Box(int x0, int y0, int x1, int y1, uint32_t c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Set(x, y, c);
  }
  void Frame(int x0, int y0, int x1, int y1, uint32_t c) {
    Box(x0, y0, x1, y0 + 1, c);
    Box(x0, y1 - 1, x1, y1, c);
    Box(x0, y0, x0 + 1, y1, c);
    Box(x1 - 1, y0, x1, y1, c);
  }
};

// 24 bits per pixel, bottom-up, rows padded to four bytes.
std::vector<uint8_t> Packed24(const Image& im);

struct Item {
  int id;
  Image image;
};

// Writes the bitmaps as arrays and the resource module k<name> that lists
// them, for <name>.h; returns the generator's exit code.
int WriteModule(const char* path, const char* generator, const char* name, const std::vector<Item>& items);

// 61 frames of size x size, a dial of the given radius with a 1.5-pixel rim,
// the pointer from 30 to 330 degrees clockwise from straight down. Marked frames carry their number in their top-left
// pixel (red = 4 x frame) so that tests can tell which frame is shown.
Image KnobStrip(int size, double radius, uint32_t background, bool marked);

// Two frames stacked: normal above, pressed (the face at half brightness) below.
Image ButtonStrip(int w, int h, uint32_t face, uint32_t lamp);

// Two states stacked, both drawn alike.
Image TwoStateStrip(int w, int h, uint32_t face, uint32_t lamp);

// 30 x 40, off above, on below.
Image LampSwitch(uint32_t lamp);

Image Track(int w, int h, uint32_t groove);

// A line `line` rows thick across the middle.
Image Thumb(int w, int h, uint32_t face, int line);

struct MeterLook {
  uint32_t unlit, gap, red, yellow, green;
  int yellow_end;  // rows from the top that are red (19) or yellow
};
inline constexpr MeterLook kDarkMeter = {0x203020, 0x101410, 0xF03020, 0xF0D020, 0x30E040, 37};
inline constexpr MeterLook kGreenMeter = {0x183018, 0x081008, 0xF04020, 0xF0D020, 0x30E050, 40};

// 14 wide: left column unlit, right column lit, every third row a gap.
Image Meter(int h, const MeterLook& look);

// 43 x 32, upper half normal, lower half pressed.
Image SaveButton();

// 43 x 32, upper half unchanged (dark), lower half modified (lit).
Image ModifiedPair();

// 43 x 32, upper half: the program equals its saved version; lower half: it differs.
Image ModifiedIndicator();

// 12 x 24, the lamp in the lower half.
Image ModifiedLamp();

}  // namespace artwork
