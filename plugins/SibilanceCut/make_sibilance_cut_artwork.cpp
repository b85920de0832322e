// Draws the de-esser editor's bitmaps and writes them as packed
// device-independent bitmaps in a C++ source: the panel, the knob film strip,
// switch and button strips, fader track and thumb, the level and
// gain-reduction meters, and the menu, Save and modified pictures.
#include <cstdint>

#include "framework/artwork/ArtworkCanvas.h"

using namespace artwork;

namespace {

constexpr uint32_t kPanel = 0x2A2F36;

Image Panel() {
  Image im(467, 227, kPanel);
  im.Box(0, 0, 467, 3, 0x8890A0);
  im.Box(0, 224, 467, 227, 0x8890A0);
  im.Box(85, 45, 190, 200, 0x30363E);   // frequency and listen
  im.Box(245, 50, 385, 200, 0x30363E);  // the compressor's knobs
  return im;
}

// Left half unlit, right half lit, the bar growing down from the top.
Image ReductionMeter() {
  Image im(20, 125, 0x101410);
  for (int y = 0; y < 125; ++y) {
    im.Box(0, y, 10, y + 1, y % 3 == 2 ? 0x101410 : 0x302010);
    im.Box(10, y, 20, y + 1, y % 3 == 2 ? 0x101410 : 0xF09020);
  }
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return WriteModule(argv[1], "make_sibilance_cut_artwork", "SibilanceCutArtwork",
                     {
                         {5000, Panel()},
                         {5001, KnobStrip(34, 15.0, kPanel, false)},
                         {5002, ButtonStrip(29, 40, 0x505860, 0x40F060)},
                         {5003, ButtonStrip(29, 40, 0x505860, 0x303830)},
                         {5004, ButtonStrip(14, 24, 0x505860, 0xF0B030)},
                         {5005, ButtonStrip(14, 24, 0x505860, 0x383430)},
                         {5009, Track(16, 133, 0x181C20)},
                         {5010, Thumb(14, 23, 0xC8D0D8, 2)},
                         {5011, Meter(133, kDarkMeter)},
                         {5012, ReductionMeter()},
                         {5013, ButtonStrip(14, 24, 0x505860, 0x40C0F0)},
                         {5014, ButtonStrip(14, 24, 0x505860, 0x383430)},
                         {5015, ButtonStrip(14, 24, 0x505860, 0xF0B030)},
                         {5016, ButtonStrip(14, 24, 0x505860, 0x383430)},
                         {5017, ButtonStrip(25, 34, 0x405070, 0xD0D8E0)},
                         {5018, ButtonStrip(25, 34, 0x5070A0, 0xD0D8E0)},
                         {5019, ButtonStrip(43, 32, 0x2050A0, 0xE0E0E0)},
                         {5020, ModifiedPair()},
                     });
}
