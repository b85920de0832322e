// Draws the four-band compressor editor's bitmaps and writes them as packed
// device-independent bitmaps in a C++ source: the panel, the knob film strip,
// switch and button strips, fader track and thumb, the level meter, and the
// menu, Save and modified pictures.
#include <cstdint>

#include "framework/artwork/ArtworkCanvas.h"

using namespace artwork;

namespace {

constexpr uint32_t kPanel = 0x2A2F36;

Image Panel() {
  Image im(702, 415, kPanel);
  im.Box(0, 0, 702, 3, 0x8890A0);
  im.Box(0, 412, 702, 415, 0x8890A0);
  im.Box(96, 71, 622, 208, 0x20242A);  // the band graph's frame
  for (int b = 0; b < 4; ++b) im.Box(70 + 142 * b, 232, 205 + 142 * b, 392, 0x30363E);  // one field per band
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return WriteModule(argv[1], "make_multi_dyn_artwork", "MultiDynArtwork",
                     {
                         {5000, Panel()},
                         {5001, KnobStrip(34, 15.0, kPanel, false)},
                         {5002, ButtonStrip(29, 40, 0x505860, 0x40F060)},
                         {5003, ButtonStrip(29, 40, 0x505860, 0x303830)},
                         {5004, ButtonStrip(14, 24, 0x505860, 0xF0B030)},
                         {5005, ButtonStrip(14, 24, 0x505860, 0x383430)},
                         {5009, Track(16, 105, 0x181C20)},
                         {5010, Thumb(14, 27, 0xC8D0D8, 2)},
                         {5011, Meter(127, kDarkMeter)},
                         {5012, ButtonStrip(25, 30, 0x405070, 0xD0D8E0)},
                         {5013, ButtonStrip(25, 30, 0x5070A0, 0xD0D8E0)},
                         {5014, ButtonStrip(43, 32, 0x2050A0, 0xE0E0E0)},
                         {5015, ModifiedPair()},
                     });
}
