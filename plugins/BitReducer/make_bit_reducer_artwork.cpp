// Draws the bit reducer editor's bitmaps and writes them as packed
// device-independent bitmaps in a C++ source: the panel, switch and button
// strips, fader tracks and thumbs, the meter, and the menu, Save and
// modified pictures, each at the size the window lays out.
#include <cstdint>

#include "framework/artwork/ArtworkCanvas.h"

using namespace artwork;

namespace {

constexpr uint32_t kPanel = 0x2A2F36;
constexpr uint32_t kGroove = 0x181C20;

Image Panel() {
  Image im(467, 227, kPanel);
  im.Box(0, 0, 467, 3, 0x8890A0);
  im.Box(0, 224, 467, 227, 0x8890A0);
  im.Box(100, 40, 232, 210, 0x30363E);  // the two step faders' field
  im.Box(245, 90, 375, 120, 0x30363E);  // mode and mono
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return WriteModule(argv[1], "make_bit_reducer_artwork", "BitReducerArtwork",
                     {
                         {5000, Panel()},
                         {5002, ButtonStrip(25, 42, 0x505860, 0x40F060)},
                         {5003, ButtonStrip(25, 42, 0x505860, 0x303830)},
                         {5004, ButtonStrip(14, 24, 0x505860, 0xF0B030)},
                         {5005, ButtonStrip(14, 24, 0x505860, 0x383430)},
                         {5007, Track(24, 131, kGroove)},
                         {5008, Track(24, 131, kGroove)},
                         {5009, Thumb(22, 27, 0xC8D0D8, 2)},
                         {5010, Track(16, 133, kGroove)},
                         {5012, Track(16, 133, kGroove)},
                         {5011, Thumb(14, 27, 0xC8D0D8, 2)},
                         {5013, Meter(133, kDarkMeter)},
                         {5014, ButtonStrip(27, 38, 0x405070, 0xD0D8E0)},
                         {5015, ButtonStrip(27, 38, 0x5070A0, 0xD0D8E0)},
                         {5016, ButtonStrip(43, 32, 0x2050A0, 0xE0E0E0)},
                         {5017, ModifiedPair()},
                     });
}
