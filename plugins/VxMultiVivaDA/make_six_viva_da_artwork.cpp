// Draws the six-band equaliser editor's bitmaps and writes them as packed
// device-independent bitmaps in a C++ source. The panel is light: the value
// texts and the axis labels are black.
#include <cstdint>

#include "framework/artwork/ArtworkCanvas.h"

using namespace artwork;

namespace {

constexpr uint32_t kPanel = 0xB4BAC2;
constexpr uint32_t kGroove = 0x1C2026;
constexpr uint32_t kEdge = 0x505A66;
constexpr uint32_t kGraph = 0x14181E;
constexpr uint32_t kField = 0xD8DCE0;

Image Background() {
  Image im(575, 450, kPanel);
  im.Frame(0, 0, 575, 450, kEdge);
  im.Box(35, 49, 539, 184, kGraph);
  im.Frame(34, 48, 540, 185, kEdge);
  for (int b = 0; b < 6; ++b) {
    const int x = 179 + 59 * b;
    im.Frame(x - 45, 214, x + 13, 440, 0x8A929C);
    im.Box(x - 40, 244, x + 8, 258, kField);
  }
  im.Box(46, 253, 66, 390, kGroove);
  im.Box(510, 253, 530, 390, kGroove);
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::vector<Item> items = {{5000, Background()},
                             {3002, TwoStateStrip(29, 40, 0x4A525C, 0x303030)},
                             {3003, TwoStateStrip(29, 40, 0x4A525C, 0x40F060)},
                             {3004, KnobStrip(34, 15.0, kPanel, true)},
                             {3016, Track(16, 133, kGroove)},
                             {3007, Thumb(14, 23, 0xD0D8E0, 3)},
                             {3008, Meter(133, kGreenMeter)},
                             {3011, TwoStateStrip(25, 34, 0x6A727C, 0x9098A0)},
                             {3012, TwoStateStrip(25, 34, 0x4A525C, 0x9098A0)},
                             {5016, SaveButton()},
                             {5017, ModifiedIndicator()},
                             {5019, TwoStateStrip(32, 32, 0x4A525C, 0x303030)},
                             {5020, TwoStateStrip(32, 32, 0x4A525C, 0xF0C040)}};
  for (int b = 0; b < 6; ++b) {
    items.push_back({3018 + 2 * b, TwoStateStrip(50, 32, 0x3E4650, 0x303030)});
    items.push_back({3017 + 2 * b, TwoStateStrip(50, 32, 0x3E4650, 0x40F060)});
  }
  return WriteModule(argv[1], "make_six_viva_da_artwork", "SixVivaDAArtwork", items);
}
