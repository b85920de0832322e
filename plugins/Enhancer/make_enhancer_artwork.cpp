// Draws the enhancer editor's bitmaps and writes them as packed
// device-independent bitmaps in a C++ source: the panel, the power and menu
// buttons, slider and fader tracks and thumbs, the meter, and the Save and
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
  im.Box(100, 40, 370, 205, 0x30363E);  // the four sliders' field
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return WriteModule(argv[1], "make_enhancer_artwork", "EnhancerArtwork",
                     {
                         {5000, Panel()},
                         {5002, ButtonStrip(29, 40, 0x505860, 0x40F060)},
                         {5003, ButtonStrip(29, 40, 0x505860, 0x303830)},
                         {5007, Track(24, 126, kGroove)},
                         {5008, Thumb(22, 27, 0xC8D0D8, 2)},
                         {5009, Track(16, 133, kGroove)},
                         {5010, Thumb(14, 27, 0xC8D0D8, 2)},
                         {5011, Meter(133, kDarkMeter)},
                         {5012, ButtonStrip(29, 34, 0x405070, 0xD0D8E0)},
                         {5013, ButtonStrip(29, 34, 0x5070A0, 0xD0D8E0)},
                         {5014, ButtonStrip(43, 32, 0x2050A0, 0xE0E0E0)},
                         {5015, ModifiedPair()},
                     });
}
