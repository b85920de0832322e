// Draws the filter editor's bitmaps and writes them as packed
// device-independent bitmaps in a C++ source.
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
  im.Frame(150, 40, 300, 204, 0x48525C);
  im.Box(46, 43, 66, 180, kGroove);
  im.Box(401, 43, 421, 180, kGroove);
  im.Box(178, 48, 206, 178, kGroove);
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return WriteModule(argv[1], "make_filter_artwork", "FilterArtwork",
                     {{5000, Background()},
                      {5002, TwoStateStrip(29, 40, 0x4A525C, 0x40F060)},
                      {5003, TwoStateStrip(29, 40, 0x4A525C, 0x303030)},
                      {5004, TwoStateStrip(14, 24, 0x4A525C, 0xFFB030)},
                      {5005, TwoStateStrip(14, 24, 0x4A525C, 0x303030)},
                      {5007, Track(24, 126, kGroove)},
                      {5008, Thumb(22, 27, 0xD0D8E0, 3)},
                      {5009, Track(16, 133, kGroove)},
                      {5010, Thumb(14, 27, 0xD0D8E0, 3)},
                      {5011, Meter(133, kGreenMeter)},
                      {5012, TwoStateStrip(29, 34, 0x6A727C, 0x9098A0)},
                      {5013, TwoStateStrip(29, 34, 0x4A525C, 0x9098A0)},
                      {5014, SaveButton()},
                      {5015, ModifiedIndicator()}});
}
