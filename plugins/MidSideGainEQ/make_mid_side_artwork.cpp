// Draws the mid/side equaliser editor's bitmaps and writes them as packed
// device-independent bitmaps in a C++ source.
#include <cstdint>

#include "framework/artwork/ArtworkCanvas.h"

using namespace artwork;

namespace {

constexpr uint32_t kPanel = 0x262C34;
constexpr uint32_t kGroup = 0x2E3640;
constexpr uint32_t kGroove = 0x181C22;
constexpr uint32_t kEdge = 0x6C7884;

Image Background() {
  Image im(839, 482, kPanel);
  im.Frame(0, 0, 839, 482, kEdge);
  // The Center and Side groups, each with its knob row and volume fader.
  for (int x0 : {140, 420}) {
    im.Box(x0, 48, x0 + 270, 475, kGroup);
    im.Frame(x0, 48, x0 + 270, 475, kEdge);
  }
  for (int x : {35, 47, 782, 794}) im.Box(x - 1, 83, x + 8, 334, kGroove);
  for (int x : {253, 576}) im.Box(x - 1, 247, x + 8, 443, kGroove);
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return WriteModule(argv[1], "make_mid_side_artwork", "MidSideGainEQArtwork",
                     {{5000, Background()},
                      {5001, TwoStateStrip(37, 50, 0x4A525C, 0x40F060)},
                      {5002, TwoStateStrip(37, 50, 0x4A525C, 0x303030)},
                      {5003, Meter(249, kGreenMeter)},
                      {5004, TwoStateStrip(37, 50, 0x6A727C, 0x9098A0)},
                      {5005, TwoStateStrip(37, 50, 0x4A525C, 0x9098A0)},
                      {5006, SaveButton()},
                      {5007, ModifiedIndicator()},
                      {5009, Thumb(43, 20, 0xD0D8E0, 3)},
                      {5010, Meter(194, kDarkMeter)},
                      {5011, KnobStrip(51, 22.0, kGroup, true)},
                      {5012, TwoStateStrip(16, 32, 0x3A424C, 0x40F060)},
                      {5013, TwoStateStrip(16, 32, 0x3A424C, 0x303030)},
                      {5014, Track(9, 194, kGroove)},
                      {5015, Track(9, 249, kGroove)}});
}
