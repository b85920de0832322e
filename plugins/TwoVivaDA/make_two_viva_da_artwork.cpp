// Draws the two-band equaliser editor's bitmaps and writes them as packed
// device-independent bitmaps in a C++ source. Each knob frame carries its
// number in its top-left pixel (red = 4 x frame).
#include <cstdint>

#include "framework/artwork/ArtworkCanvas.h"

using namespace artwork;

namespace {

constexpr uint32_t kPanel = 0x2A3038;
constexpr uint32_t kGroove = 0x1C2026;
constexpr uint32_t kEdge = 0x707C88;

Image Background() {
  Image im(467, 227, kPanel);
  im.Frame(0, 0, 467, 227, kEdge);
  // the two band rows
  im.Frame(100, 44, 370, 112, 0x48525C);
  im.Frame(100, 128, 370, 196, 0x48525C);
  // fader wells
  im.Box(46, 43, 66, 180, kGroove);
  im.Box(401, 43, 421, 180, kGroove);
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return WriteModule(argv[1], "make_two_viva_da_artwork", "TwoVivaDAArtwork",
                     {{5000, Background()},
                      {5001, KnobStrip(34, 15.0, kPanel, true)},
                      {5002, TwoStateStrip(29, 40, 0x4A525C, 0x40F060)},
                      {5003, TwoStateStrip(29, 40, 0x4A525C, 0x303030)},
                      {5004, TwoStateStrip(14, 24, 0x4A525C, 0xFFB030)},
                      {5005, TwoStateStrip(14, 24, 0x4A525C, 0x303030)},
                      {5007, Track(16, 133, kGroove)},
                      {5008, Thumb(14, 27, 0xD0D8E0, 3)},
                      {5009, Meter(133, kGreenMeter)},
                      {5010, TwoStateStrip(29, 34, 0x6A727C, 0x9098A0)},
                      {5011, TwoStateStrip(29, 34, 0x4A525C, 0x9098A0)},
                      {5012, SaveButton()},
                      {5013, ModifiedIndicator()}});
}
