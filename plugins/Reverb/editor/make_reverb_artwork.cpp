// Draws the algorithmic reverb editor's bitmaps and writes them as packed
// device-independent bitmaps in a C++ source: background, a 61-frame knob
// film strip, off and on switch strips, slider track and thumb, and the
// modified indicator. Each knob frame carries its number in its top-left
// pixel (red = 4 x frame) so that tests can tell which frame is shown.
#include <cstdint>

#include "framework/artwork/ArtworkCanvas.h"

using namespace artwork;

namespace {

// The panel: a frame, a darker band behind the six knobs and their texts.
Image Background() {
  Image im(430, 180, 0x1C2430);
  im.Box(0, 0, 430, 2, 0x708090);
  im.Box(0, 178, 430, 180, 0x708090);
  im.Box(0, 0, 2, 180, 0x708090);
  im.Box(428, 0, 430, 180, 0x708090);
  im.Box(10, 36, 370, 108, 0x141A22);
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return WriteModule(argv[1], "make_reverb_artwork", "ReverbArtwork",
                     {{5000, Background()}, {5001, KnobStrip(40, 17.0, 0x141A22, true)},
                      {5002, LampSwitch(0x303030)}, {5003, LampSwitch(0x40F060)},
                      {5004, Track(20, 120, 0x181C20)}, {5005, Thumb(20, 10, 0xD0D8E0, 2)},
                      {5006, ModifiedLamp()}, {5007, SaveButton()}});
}
