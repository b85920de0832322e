// Draws the modulation delay editor's bitmaps and writes them as packed
// device-independent bitmaps in a C++ source: a dark panel that the cyan
// value texts read on, the large and the small knob strips, the power,
// preset and filter switch pairs, the three frames of the time-mode
// selector, the 8-pixel meter, Save and the program-state indicator.
#include <cstdint>

#include "framework/artwork/ArtworkCanvas.h"

using namespace artwork;

namespace {

constexpr uint32_t kPanel = 0x1E2630;
constexpr uint32_t kField = 0x101820;
constexpr uint32_t kLine = 0x3A4A5A;

void Field(Image& im, int x0, int y0, int x1, int y1) {
  im.Box(x0, y0, x1, y1, kField);
  im.Frame(x0, y0, x1, y1, kLine);
}

Image Panel() {
  Image im(749, 328, kPanel);
  im.Box(0, 0, 749, 3, 0x4A5A6A);
  im.Box(0, 325, 749, 328, 0x4A5A6A);
  im.Frame(100, 56, 480, 220, kLine);   // time
  im.Frame(490, 50, 670, 220, kLine);   // feedback and balance
  im.Frame(100, 226, 660, 322, kLine);  // modulation and filters
  Field(im, 326, 88, 420, 125);
  Field(im, 265, 138, 372, 169);
  Field(im, 396, 138, 460, 169);
  const int texts[][4] = {{585, 105, 619, 119}, {538, 188, 572, 202}, {190, 277, 224, 291}, {324, 277, 358, 291},
                          {469, 277, 505, 291}, {603, 277, 639, 291}, {20, 222, 55, 236},   {676, 222, 711, 236}};
  for (const auto& t : texts) Field(im, t[0] - 2, t[1] - 1, t[2] + 2, t[3] + 1);
  return im;
}

// 210 x 87: three frames of 210 x 29, frame m with segment m lit.
Image TimeModeStrip() {
  Image im(210, 87, kField);
  for (int m = 0; m < 3; ++m)
    for (int s = 0; s < 3; ++s) {
      const int x0 = s * 70, y0 = m * 29;
      im.Box(x0 + 1, y0 + 1, x0 + 69, y0 + 28, s == m ? 0x2878A0 : 0x263240);
      im.Frame(x0, y0, x0 + 70, y0 + 29, kLine);
    }
  return im;
}

// 16 x 132: the unlit meter on the left half, the lit one on the right; red
// above 0 dB (row 19), yellow to -6 dB, green below; every third row a gap.
Image EightPixelMeter() {
  Image im(16, 132, 0x101410);
  for (int y = 0; y < 132; ++y) {
    if (y % 3 == 2) continue;
    const uint32_t lit = y < 19 ? 0xF03020 : y < 39 ? 0xF0D020 : 0x30E040;
    im.Box(0, y, 8, y + 1, 0x203020);
    im.Box(8, y, 16, y + 1, lit);
  }
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return WriteModule(argv[1], "make_mod_delay_artwork", "ModDelayArtwork",
                     {
                         {5000, Panel()},
                         {5020, KnobStrip(113, 50.0, kPanel, true)},
                         {3004, KnobStrip(51, 22.0, kPanel, true)},
                         {3002, ButtonStrip(68, 62, 0x3A4652, 0x303830)},
                         {3003, ButtonStrip(68, 62, 0x3A4652, 0x40F060)},
                         {3012, ButtonStrip(66, 62, 0x2A5070, 0xD0D8E0)},
                         {3011, ButtonStrip(66, 62, 0x3A70A0, 0xD0D8E0)},
                         {3010, ButtonStrip(16, 32, 0x3A4652, 0x383430)},
                         {3009, ButtonStrip(16, 32, 0x3A4652, 0xF0B030)},
                         {5019, TimeModeStrip()},
                         {3008, EightPixelMeter()},
                         {5016, ButtonStrip(66, 62, 0x2050A0, 0xE0E0E0)},
                         {5017, ButtonStrip(68, 62, 0x303840, 0xF08030)},
                     });
}
