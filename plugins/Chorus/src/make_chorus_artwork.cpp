// Draws the chorus editor's bitmaps and writes them as packed device-
// independent bitmaps in a C++ source: a light panel that the black value
// texts read on, the knob strip, the fader track and thumb, the meter, the
// switch and button pairs, Save and the program-state indicator.
#include <cstdint>

#include "framework/artwork/ArtworkCanvas.h"

using namespace artwork;

namespace {

constexpr uint32_t kPanel = 0x9AA8B4;
constexpr uint32_t kField = 0xC8D2DA;  // behind the value texts
constexpr uint32_t kGroove = 0x181C20;

Image Panel() {
  Image im(467, 227, kPanel);
  im.Box(0, 0, 467, 3, 0x5A6878);
  im.Box(0, 224, 467, 227, 0x5A6878);
  im.Frame(112, 36, 352, 206, 0x6A7886);  // the chorus's own settings
  const int texts[][4] = {{127, 91, 175, 107}, {208, 91, 256, 107}, {208, 175, 256, 191}, {289, 175, 337, 191},
                          {289, 91, 337, 107}, {14, 184, 48, 200},  {404, 184, 438, 200}};
  for (const auto& t : texts) {
    im.Box(t[0], t[1], t[2], t[3], kField);
    im.Frame(t[0], t[1], t[2], t[3], 0x6A7886);
  }
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return WriteModule(argv[1], "make_chorus_artwork", "ChorusArtwork",
                     {
                         {5000, Panel()},
                         {5001, KnobStrip(34, 15.0, kPanel, true)},
                         {5002, ButtonStrip(29, 40, 0x505860, 0x40F060)},
                         {5003, ButtonStrip(29, 40, 0x505860, 0x303830)},
                         {5004, ButtonStrip(14, 24, 0x505860, 0xF0B030)},
                         {5005, ButtonStrip(14, 24, 0x505860, 0x383430)},
                         {5007, Track(16, 133, kGroove)},
                         {5008, Thumb(14, 27, 0xE0E4E8, 2)},
                         {5009, Meter(133, kDarkMeter)},
                         {5010, ButtonStrip(29, 34, 0x5070A0, 0xD0D8E0)},
                         {5011, ButtonStrip(29, 34, 0x405070, 0xD0D8E0)},
                         {5012, SaveButton()},
                         {5013, ModifiedIndicator()},
                     });
}
