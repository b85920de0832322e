// Draws the dual delay editor's bitmaps and writes them as packed device-
// independent bitmaps in a C++ source: a dark panel that the white value
// texts read on, the knob strip, the slider thumb and track, the level and
// mix meters, the switch, LED and Link pairs, the mode switches' three
// states, Save and the modified mark.
#include <cstdint>

#include "framework/artwork/ArtworkCanvas.h"

using namespace artwork;

namespace {

constexpr uint32_t kPanel = 0x262A30;
constexpr uint32_t kField = 0x14181C;
constexpr uint32_t kLine = 0x46505A;

void Field(Image& im, int x0, int y0, int x1, int y1) {
  im.Box(x0, y0, x1, y1, kField);
  im.Frame(x0, y0, x1, y1, kLine);
}

Image Panel() {
  Image im(613, 386, kPanel);
  im.Box(0, 0, 613, 3, 0x5A6470);
  im.Box(0, 383, 613, 386, 0x5A6470);
  im.Frame(76, 32, 226, 378, kLine);   // the left line
  im.Frame(390, 32, 540, 378, kLine);  // the right line
  im.Frame(232, 32, 382, 120, kLine);  // the filters
  const int texts[][4] = {{131, 82, 176, 98},   {103, 98, 144, 113},  {163, 98, 200, 113},  {437, 82, 482, 98},
                          {409, 98, 450, 113},  {469, 98, 506, 113},  {100, 238, 143, 252}, {164, 238, 207, 252},
                          {100, 338, 143, 352}, {164, 338, 207, 352}, {470, 238, 513, 252}, {406, 238, 449, 252},
                          {470, 338, 513, 352}, {406, 338, 449, 352}, {253, 99, 296, 113},  {317, 99, 360, 113},
                          {16, 218, 46, 232},   {548, 218, 578, 232}, {133, 57, 207, 71},   {406, 57, 480, 71}};
  for (const auto& t : texts) Field(im, t[0] - 1, t[1] - 1, t[2] + 1, t[3] + 1);
  return im;
}

// w x h states stacked, state m with its row m lit.
Image ModeSwitch() {
  Image im(43, 108, kField);
  for (int m = 0; m < 3; ++m)
    for (int s = 0; s < 3; ++s) {
      const int y0 = m * 36 + s * 12;
      im.Box(1, y0 + 1, 42, y0 + 11, s == m ? 0x2878A0 : 0x2A323C);
    }
  return im;
}

// The unlit meter on the left half, the lit one on the right; red above
// 0 dB, yellow to -6 dB, green below; every third row a gap.
Image HalvesMeter(int half, int h, int zeroRow, double rowsPerDb) {
  Image im(2 * half, h, 0x101410);
  for (int y = 0; y < h; ++y) {
    if (y % 3 == 2) continue;
    const uint32_t lit = y < zeroRow ? 0xF03020 : y < zeroRow + static_cast<int>(6 * rowsPerDb) ? 0xF0D020 : 0x30E040;
    im.Box(0, y, half, y + 1, 0x203020);
    im.Box(half, y, 2 * half, y + 1, lit);
  }
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return WriteModule(argv[1], "make_dual_delay_artwork", "DualDelayArtwork",
                     {
                         {5000, Panel()},
                         {5001, KnobStrip(38, 16.0, kPanel, true)},
                         {5002, ButtonStrip(31, 42, 0x3A4652, 0x40F060)},
                         {5003, ButtonStrip(31, 42, 0x3A4652, 0x303830)},
                         {5008, Thumb(18, 27, 0xD8DCE0, 2)},
                         {5009, Track(18, 154, 0x101418)},
                         {5011, HalvesMeter(9, 155, 23, 3.875)},
                         {5012, ButtonStrip(31, 42, 0x3A70A0, 0xD0D8E0)},
                         {5013, ButtonStrip(31, 42, 0x2A5070, 0xD0D8E0)},
                         {5016, ButtonStrip(43, 42, 0x2050A0, 0xE0E0E0)},
                         {5017, ButtonStrip(43, 42, 0x303840, 0xF08030)},
                         {5019, HalvesMeter(16, 147, 22, 3.675)},
                         {5020, ModeSwitch()},
                         {5023, ButtonStrip(12, 24, 0x3A4652, 0x40F060)},
                         {5024, ButtonStrip(12, 24, 0x3A4652, 0x303830)},
                         {5025, ButtonStrip(33, 24, 0x3A4652, 0xF0B030)},
                         {5026, ButtonStrip(33, 24, 0x3A4652, 0x383430)},
                         {5027, ModeSwitch()},
                         {5028, ButtonStrip(12, 24, 0x3A4652, 0xF06030)},
                         {5029, ButtonStrip(12, 24, 0x3A4652, 0x383430)},
                     });
}
