// Draws the graphic equaliser editor's bitmaps and writes them as packed
// device-independent bitmaps in a C++ source.
#include <cstdint>

#include "framework/artwork/ArtworkCanvas.h"

using namespace artwork;

namespace {

constexpr uint32_t kPanel = 0x2A3038;
constexpr uint32_t kGroove = 0x1C2026;
constexpr uint32_t kEdge = 0x707C88;

Image Background() {
  Image im(714, 328, kPanel);
  im.Frame(0, 0, 714, 328, kEdge);
  for (int k = 0; k < 15; ++k) {
    const int x = 97 + 36 * k;
    im.Box(x - 2, 54, x + 18, 153, kGroove);
    im.Box(x - 2, 187, x + 18, 286, kGroove);
  }
  im.Box(46, 54, 66, 281, kGroove);
  im.Box(648, 54, 668, 281, kGroove);
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return WriteModule(argv[1], "make_graph_eq_artwork", "GraphEQArtwork",
                     {{5000, Background()},
                      {5002, TwoStateStrip(29, 40, 0x4A525C, 0x40F060)},
                      {5003, TwoStateStrip(29, 40, 0x4A525C, 0x303030)},
                      {5007, Track(16, 95, kGroove)},
                      {5008, Thumb(14, 27, 0xD0D8E0, 3)},
                      {5009, Track(16, 223, kGroove)},
                      {5010, Thumb(14, 27, 0xD0D8E0, 3)},
                      {5011, Meter(223, kGreenMeter)},
                      {5012, TwoStateStrip(29, 34, 0x6A727C, 0x9098A0)},
                      {5013, TwoStateStrip(29, 34, 0x4A525C, 0x9098A0)},
                      {5014, SaveButton()},
                      {5015, ModifiedIndicator()}});
}
