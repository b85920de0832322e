// Draws the compressor-and-gate editor's bitmaps and writes them as packed
// device-independent bitmaps in a C++ source: the panel, the knob strip, the
// switches, the bar and needle meters, the meter source selectors, and the
// menu, Save and modified pictures, each at the size the window lays out.
// Knob, needle and selector frames are drawn over the panel's colour, since
// the layer copies them without per-pixel alpha.
#include <cmath>
#include <cstdint>

#include "framework/artwork/ArtworkCanvas.h"

using namespace artwork;

namespace {

constexpr uint32_t kPanel = 0x23282F;
constexpr uint32_t kLine = 0x59626E;
constexpr uint32_t kDial = 0xD8D2B8;

Image Panel() {
  Image im(840, 447, kPanel);
  im.Box(0, 0, 840, 3, 0x8890A0);
  im.Box(0, 444, 840, 447, 0x8890A0);
  im.Box(0, 38, 840, 40, 0x15181C);
  im.Frame(120, 48, 540, 250, kLine);   // gate
  im.Frame(120, 262, 540, 436, kLine);  // compressor
  im.Frame(570, 170, 715, 300, kLine);  // side chain
  im.Frame(20, 60, 78, 420, kLine);     // input
  im.Frame(762, 60, 820, 420, kLine);   // output
  for (int x : {35, 49, 784, 798}) im.Box(x - 1, 70, x + 8, 323, 0x101214);
  im.Box(342, 101, 506, 181, 0x101214);  // needle meter wells
  im.Box(342, 276, 506, 356, 0x101214);
  return im;
}

// 61 frames of 185 x 84; the drawn part starts at (12, 6) and is 162 x 78.
// Frame f puts its needle at f / 61 x 1.4 of full scale; 1.0 lies at frame 43.
// The drawn part's top-left pixel carries the frame (red = 4 x frame).
Image NeedleMeter() {
  Image im(185, 84 * 61, kPanel);
  constexpr double kPi = 3.14159265358979;
  for (int f = 0; f < 61; ++f) {
    const int top = f * 84;
    im.Box(12, top + 6, 174, top + 84, kDial);
    const double px = 93.0, py = top + 80.0;
    for (int t = 0; t <= 14; ++t) {  // a tick every 0.1, the 1.0 mark red
      const double a = (-50.0 + 100.0 * t / 14.0) * kPi / 180.0;
      const uint32_t c = t == 10 ? 0xC02020 : 0x303030;
      for (double r = 58.0; r < (t % 5 == 0 ? 70.0 : 64.0); r += 0.5)
        im.Set(static_cast<int>(px + r * std::sin(a)), static_cast<int>(py - r * std::cos(a)), c);
    }
    const double a = (-50.0 + 100.0 * f / 61.0) * kPi / 180.0;
    for (double r = 0.0; r < 68.0; r += 0.25)
      for (int k = 0; k <= 1; ++k)
        im.Set(static_cast<int>(px + r * std::sin(a)) + k, static_cast<int>(py - r * std::cos(a)), 0x101010);
    im.Box(88, top + 76, 99, top + 84, 0x303030);
    im.Set(12, top + 6, static_cast<uint32_t>(f * 4) << 16 | 0x1163);
  }
  return im;
}

// 14 x 251: the left half unlit, the right half lit; 0 dB 39 rows from the
// top, 6.4 rows a decibel, so the red part is everything above 0 dB.
Image BarMeter() {
  Image im(14, 251, 0x0C0E0C);
  for (int y = 0; y < 251; ++y) {
    if (y % 3 == 2) continue;
    const uint32_t lit = y < 39 ? 0xF03020 : y < 77 ? 0xF0D020 : 0x30E040;
    im.Box(0, y, 7, y + 1, 0x203020);
    im.Box(7, y, 14, y + 1, lit);
  }
  return im;
}

// Three frames of 137 x 16, frame k with cell k (45 pixels each) lit.
Image Selector(uint32_t lamp) {
  Image im(137, 48, kPanel);
  for (int f = 0; f < 3; ++f)
    for (int k = 0; k < 3; ++k) {
      const int x = k * 45;
      im.Box(x + 2, f * 16 + 2, x + 43, f * 16 + 14, k == f ? lamp : 0x3A4048);
      im.Frame(x + 1, f * 16 + 1, x + 44, f * 16 + 15, 0x101214);
    }
  return im;
}

// 43 x 50, upper frame unchanged (dark), lower frame modified (lit).
Image Lamp() {
  Image im(43, 50, 0x1C2026);
  im.Box(2, 2, 41, 23, 0x303030);
  im.Box(2, 27, 41, 48, 0xF04020);
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return WriteModule(argv[1], "make_compressor_b_artwork", "CompressorBArtwork",
                     {
                         {5000, Panel()},
                         {5001, KnobStrip(25, 11.5, kPanel, true)},
                         {5002, ButtonStrip(37, 50, 0x505860, 0x40F060)},
                         {5003, ButtonStrip(37, 50, 0x505860, 0x303830)},
                         {5004, ButtonStrip(16, 32, 0x505860, 0x40F060)},
                         {5005, ButtonStrip(16, 32, 0x505860, 0x303830)},
                         {5011, BarMeter()},
                         {5012, NeedleMeter()},
                         {5013, ButtonStrip(37, 50, 0x5070A0, 0xD0D8E0)},
                         {5014, ButtonStrip(37, 50, 0x405070, 0xD0D8E0)},
                         {5015, ButtonStrip(16, 32, 0x505860, 0xF0B030)},
                         {5016, ButtonStrip(43, 50, 0x2050A0, 0xE0E0E0)},
                         {5017, Lamp()},
                         {5018, ButtonStrip(16, 32, 0x505860, 0x383430)},
                         {5021, ButtonStrip(37, 32, 0x505860, 0x30A0F0)},
                         {5022, ButtonStrip(37, 32, 0x505860, 0x303438)},
                         {5023, ButtonStrip(16, 32, 0x505860, 0x40F060)},
                         {5024, ButtonStrip(16, 32, 0x505860, 0x303830)},
                         {5025, Selector(0xF0B030)},
                         {5026, Selector(0x40F060)},
                     });
}
