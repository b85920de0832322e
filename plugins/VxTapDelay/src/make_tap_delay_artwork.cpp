// Draws the tap delay editor's bitmaps and writes them as packed device-
// independent bitmaps in a C++ source: a light panel with a field per tap
// row that the black value texts read on, the knob strip, slider and fader
// tracks and thumbs, the meter, the switch pairs, the program button, Save
// and the program-state indicator.
#include <cstdint>

#include "framework/artwork/ArtworkCanvas.h"

using namespace artwork;

namespace {

constexpr uint32_t kPanel = 0x9AA8B4;
constexpr uint32_t kRow = 0xA8B6C2;
constexpr uint32_t kField = 0xC8D2DA;
constexpr uint32_t kLine = 0x6A7886;
constexpr uint32_t kGroove = 0x181C20;

void Field(Image& im, int x0, int y0, int x1, int y1) {
  im.Box(x0, y0, x1, y1, kField);
  im.Frame(x0, y0, x1, y1, kLine);
}

Image Panel() {
  Image im(804, 375, kPanel);
  im.Box(0, 0, 804, 3, 0x5A6878);
  im.Box(0, 372, 804, 375, 0x5A6878);
  for (int r = 0; r < 6; ++r) {
    const int yb = 96 + 39 * r, yt = yb - 16;
    im.Box(56, yb - 27, 740, yb + 11, kRow);
    im.Frame(56, yb - 27, 740, yb + 11, kLine);
    const int texts[][2] = {{88, 136}, {242, 290}, {330, 378}, {433, 469}, {474, 522}, {561, 609}, {648, 696}};
    for (const auto& t : texts) Field(im, t[0], yt, t[1], yb);
  }
  Field(im, 13, 329, 47, 345);
  Field(im, 755, 329, 789, 345);
  Field(im, 340, 333, 388, 349);
  Field(im, 546, 333, 594, 349);
  Field(im, 175, 334, 230, 350);
  return im;
}

// 98 x 16: a groove along the middle.
Image SliderTrack() {
  Image im(98, 16, kPanel);
  im.Box(4, 6, 94, 10, kGroove);
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return WriteModule(argv[1], "make_tap_delay_artwork", "TapDelayArtwork",
                     {
                         {5000, Panel()},
                         {3004, KnobStrip(34, 15.0, kRow, true)},
                         {3002, ButtonStrip(29, 40, 0x505860, 0x303830)},
                         {3003, ButtonStrip(29, 40, 0x505860, 0x40F060)},
                         {3006, SliderTrack()},
                         {3016, Track(16, 133, kGroove)},
                         {3007, Thumb(14, 23, 0xE0E4E8, 2)},
                         {3015, Thumb(13, 14, 0xE0E4E8, 2)},
                         {3008, Meter(133, kDarkMeter)},
                         {3010, ButtonStrip(10, 32, 0x505860, 0x383430)},
                         {3009, ButtonStrip(10, 32, 0x505860, 0x40F060)},
                         {3018, ButtonStrip(10, 32, 0x505860, 0x383430)},
                         {3017, ButtonStrip(10, 32, 0x505860, 0xF0B030)},
                         {3020, ButtonStrip(14, 24, 0x505860, 0x383430)},
                         {3019, ButtonStrip(14, 24, 0x505860, 0xF0B030)},
                         {3012, ButtonStrip(25, 34, 0x405070, 0xD0D8E0)},
                         {3011, ButtonStrip(25, 34, 0x5070A0, 0xD0D8E0)},
                         {5016, SaveButton()},
                         {5017, ModifiedIndicator()},
                     });
}
