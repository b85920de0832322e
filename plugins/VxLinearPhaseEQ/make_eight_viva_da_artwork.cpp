// Draws the eight-band equaliser editor's bitmaps and writes them as packed
// device-independent bitmaps in a C++ source.
#include <cstdint>

#include "framework/artwork/ArtworkCanvas.h"

using namespace artwork;

namespace {

constexpr uint32_t kPanel = 0x262C34;
constexpr uint32_t kGroove = 0x181C22;
constexpr uint32_t kEdge = 0x6A7684;
constexpr uint32_t kGraph = 0x101418;

Image Background() {
  Image im(698, 557, kPanel);
  im.Frame(0, 0, 698, 557, kEdge);
  im.Box(36, 48, 662, 251, kGraph);
  im.Frame(35, 47, 663, 252, kEdge);
  for (int b = 0; b < 8; ++b) {
    const int x = 130 + 59 * b;
    im.Box(x, 282, x + 56, 548, 0x2E353E);
    im.Frame(x, 282, x + 56, 548, 0x3A434E);
  }
  im.Box(64, 289, 73, 507, kGroove);
  im.Box(623, 289, 632, 507, kGroove);
  return im;
}

// Frames of 14 rows, one per entry, the lit segment moving right.
Image Selector(int w, int states) {
  Image im(w, 14 * states, 0x1C2228);
  for (int s = 0; s < states; ++s) {
    im.Frame(0, 14 * s, w, 14 * s + 14, 0x56606C);
    const int cell = (w - 4) / states;
    for (int k = 0; k < states; ++k)
      im.Box(2 + k * cell + 1, 14 * s + 3, 2 + (k + 1) * cell - 1, 14 * s + 11, k == s ? 0x40D0F0 : 0x34404C);
  }
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::vector<Item> items = {{5000, Background()},
                             {3002, TwoStateStrip(33, 46, 0x4A525C, 0x303030)},
                             {3003, TwoStateStrip(33, 46, 0x4A525C, 0x40F060)},
                             {3004, KnobStrip(36, 15.0, kPanel, false)},
                             {3006, Track(25, 218, kGroove)},
                             {3007, Thumb(25, 19, 0xD0D8E0, 3)},
                             {3008, Meter(202, kGreenMeter)},
                             {3011, TwoStateStrip(33, 46, 0x6A727C, 0x9098A0)},
                             {3012, TwoStateStrip(33, 46, 0x4A525C, 0x9098A0)},
                             {5016, SaveButton()},
                             {5017, ModifiedIndicator()},
                             {5019, Selector(48, 3)},
                             {5020, Selector(46, 4)},
                             {5021, TwoStateStrip(32, 32, 0x4A525C, 0x303030)},
                             {5022, TwoStateStrip(32, 32, 0x4A525C, 0xF0C040)}};
  for (int b = 0; b < 8; ++b) {
    items.push_back({3018 + 2 * b, TwoStateStrip(52, 36, 0x3E4650, 0x303030)});
    items.push_back({3017 + 2 * b, TwoStateStrip(52, 36, 0x3E4650, 0x40F060)});
  }
  return WriteModule(argv[1], "make_eight_viva_da_artwork", "EightVivaDAArtwork", items);
}
