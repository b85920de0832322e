// Draws the convolution reverb editor's bitmaps and writes them as packed
// device-independent bitmaps in a C++ source: the panel with its graph,
// meter and value-text wells, the knob strip, switches, fader thumb, meter,
// menu, Save and modified pictures, each at the size the window lays out.
#include <cstdint>

#include "framework/artwork/ArtworkCanvas.h"

using namespace artwork;

namespace {

constexpr uint32_t kPanel = 0x9AA0A6;
constexpr uint32_t kWell = 0x22262A;
constexpr uint32_t kGraphGround = 0xDCDED6;

// Value texts (white) and the impulse name sit on dark wells.
constexpr int kTextWells[][4] = {
    {205, 221, 249, 235}, {268, 221, 312, 235}, {331, 221, 375, 235}, {394, 221, 438, 235}, {119, 276, 163, 290},
    {138, 367, 182, 381}, {202, 367, 246, 381}, {266, 367, 310, 381}, {330, 367, 374, 381}, {394, 367, 438, 381},
    {202, 458, 246, 472}, {266, 458, 310, 472}, {330, 458, 374, 472}, {202, 537, 246, 551}, {266, 537, 310, 551},
    {330, 537, 374, 551}, {20, 393, 64, 407},   {453, 393, 497, 407}, {97, 193, 188, 209}};

Image Panel() {
  Image im(534, 570, kPanel);
  im.Box(0, 0, 534, 3, 0xC8CCD0);
  im.Box(0, 567, 534, 570, 0x50545A);
  im.Box(0, 38, 534, 40, 0x60646A);
  im.Box(8, 40, 526, 166, 0xC4C6BE);          // graph with its label margins
  im.Box(15, 44, 514, 143, kGraphGround);     // the graph itself
  im.Frame(14, 43, 515, 144, 0x404040);
  im.Frame(110, 305, 450, 560, 0x6A7076);     // equaliser section
  im.Frame(110, 168, 450, 298, 0x6A7076);     // impulse section
  for (int x : {40, 52, 473, 485}) im.Box(x - 1, 177, x + 10, 381, 0x101214);
  for (int x : {72, 461}) im.Box(x - 1, 182, x + 2, 382, 0x404448);  // fader slots
  for (const auto& w : kTextWells) im.Box(w[0], w[1], w[2], w[3], kWell);
  im.Box(258, 10, 303, 33, 0x2050A0);  // Save
  im.Frame(258, 10, 303, 33, 0xE0E0E0);
  return im;
}

// 18 x 202: the left half unlit, the right half lit; 0 dB 31 rows from the
// top, 5.18 rows a decibel, so the red part is everything above 0 dB.
Image LevelMeter() {
  Image im(18, 202, 0x0C0E0C);
  for (int y = 0; y < 202; ++y) {
    if (y % 3 == 2) continue;
    const uint32_t lit = y < 31 ? 0xF03020 : y < 62 ? 0xF0D020 : 0x30E040;
    im.Box(0, y, 9, y + 1, 0x203020);
    im.Box(9, y, 18, y + 1, lit);
  }
  return im;
}

// Three images of 46 x 14: high shelf, peak, low shelf, a lamp per cell.
Image EqTypes() {
  Image im(46, 42, kPanel);
  for (int f = 0; f < 3; ++f)
    for (int k = 0; k < 3; ++k) {
      const int x = k * 15 + 1;
      im.Box(x + 1, f * 14 + 2, x + 14, f * 14 + 12, k == 2 - f ? 0xF0B030 : 0x3A4048);
    }
  return im;
}

// 86 x 36: LOW and HIGH lamps, the one named lit.
Image CpuLoad(bool high) {
  Image im(86, 36, kPanel);
  for (int half = 0; half < 2; ++half) {
    const int top = half * 18;
    im.Box(2, top + 3, 42, top + 15, high ? 0x3A4048 : 0x40F060);
    im.Box(44, top + 3, 84, top + 15, high ? 0xF04020 : 0x3A4048);
  }
  return im;
}

// 45 x 46, upper image unchanged (dark), lower image modified (lit).
Image ModifiedMark() {
  Image im(45, 46, 0x1C2026);
  im.Box(2, 2, 43, 21, 0x303030);
  im.Box(2, 25, 43, 44, 0xF04020);
  return im;
}

Image FaderThumb() {
  Image im = Thumb(25, 19, 0xD0D4D8, 2);
  im.Frame(0, 0, 25, 19, 0x303438);
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return WriteModule(argv[1], "make_impulse_reverb_artwork", "ImpulseReverbArtwork",
                     {
                         {5000, Panel()},
                         {5001, KnobStrip(36, 16.0, kPanel, true)},
                         {5002, ButtonStrip(33, 46, 0x505860, 0x40F060)},
                         {5003, ButtonStrip(33, 46, 0x505860, 0x303830)},
                         {5007, FaderThumb()},
                         {5008, LevelMeter()},
                         {5009, ButtonStrip(33, 46, 0x5070A0, 0xD0D8E0)},
                         {5010, ButtonStrip(33, 46, 0x405070, 0xD0D8E0)},
                         {5011, CpuLoad(true)},
                         {5012, ButtonStrip(45, 46, 0x2050A0, 0xE0E0E0)},
                         {5013, ModifiedMark()},
                         {5015, CpuLoad(false)},
                         {5016, ButtonStrip(13, 26, 0x505860, 0xF0B030)},
                         {5017, ButtonStrip(13, 26, 0x505860, 0x383430)},
                         {5026, EqTypes()},
                         {5027, ButtonStrip(32, 32, 0x505860, 0x30A0F0)},
                         {5028, ButtonStrip(32, 32, 0x505860, 0x303438)},
                     });
}
