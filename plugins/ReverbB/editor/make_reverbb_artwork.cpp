// Draws the two-engine reverb editor's bitmaps and writes them as packed
// device-independent bitmaps in a C++ source: the panel with its graph,
// meter and value-text wells and a Save face, the knob strip, switches,
// fader thumb, meter, band types and the program-state indicator, each at
// the size the window lays out.
#include <cstdint>

#include "framework/artwork/ArtworkCanvas.h"

using namespace artwork;

namespace {

constexpr uint32_t kPanel = 0x5A6068;
constexpr uint32_t kWell = 0x1A1D20;
constexpr uint32_t kGraphGround = 0x24282C;

// Value texts are white, so they sit on dark wells.
constexpr int kTextWells[][4] = {
    {131, 219, 175, 235}, {215, 219, 259, 235}, {299, 219, 343, 235}, {383, 219, 427, 235}, {131, 310, 175, 326},
    {215, 310, 259, 326}, {131, 401, 175, 417}, {194, 401, 238, 417}, {257, 401, 301, 417}, {320, 401, 364, 417},
    {383, 401, 427, 417}, {194, 492, 238, 508}, {257, 492, 301, 508}, {320, 492, 364, 508}, {194, 571, 238, 587},
    {257, 571, 301, 587}, {320, 571, 364, 587}, {19, 391, 63, 407},   {452, 391, 496, 407}};

Image Panel() {
  Image im(534, 600, kPanel);
  im.Box(0, 0, 534, 3, 0x80868E);
  im.Box(0, 597, 534, 600, 0x30343A);
  im.Box(0, 38, 534, 40, 0x40444A);
  im.Box(8, 40, 526, 162, 0x383C42);       // graph with its label margin
  im.Box(15, 44, 513, 141, kGraphGround);  // the graph itself
  im.Frame(14, 43, 514, 142, 0x101214);
  im.Frame(110, 166, 450, 335, 0x70767E);  // reverb section
  im.Frame(110, 340, 450, 595, 0x70767E);  // equaliser section
  for (int x : {39, 51, 472, 484}) im.Box(x - 1, 176, x + 12, 381, 0x0C0E10);
  for (int x : {72, 505}) im.Box(x - 1, 181, x + 2, 382, 0x30343A);  // fader slots
  for (const auto& w : kTextWells) im.Box(w[0], w[1], w[2], w[3], kWell);
  im.Box(257, 8, 304, 33, 0x2050A0);  // Save
  im.Frame(257, 8, 304, 33, 0xE0E0E0);
  return im;
}

// 22 x 203: the left half unlit, the right half lit; +6 dB at the top row,
// 0 dB 32 rows down, so the red part is everything above 0 dB.
Image LevelMeter() {
  Image im(22, 203, 0x0C0E0C);
  for (int y = 0; y < 203; ++y) {
    if (y % 3 == 2) continue;
    const uint32_t lit = y < 32 ? 0xF03020 : y < 63 ? 0xF0D020 : 0x30E040;
    im.Box(0, y, 11, y + 1, 0x203020);
    im.Box(11, y, 22, y + 1, lit);
  }
  return im;
}

// Three images of 48 x 16: high shelf, peak, low shelf, a lamp per cell.
Image EqTypes() {
  Image im(48, 48, kPanel);
  for (int f = 0; f < 3; ++f)
    for (int k = 0; k < 3; ++k) {
      const int x = k * 16;
      im.Box(x + 2, f * 16 + 3, x + 14, f * 16 + 13, k == 2 - f ? 0xF0B030 : 0x3A4048);
    }
  return im;
}

// 86 x 36, two frames alike: the first engine's lamp or the second's lit.
Image RevType(bool second) {
  Image im(86, 36, kPanel);
  for (int half = 0; half < 2; ++half) {
    const int top = half * 18;
    im.Box(2, top + 3, 42, top + 15, second ? 0x3A4048 : 0x40F060);
    im.Box(44, top + 3, 84, top + 15, second ? 0x30A0F0 : 0x3A4048);
  }
  return im;
}

// 47 x 50, upper half unchanged (dark), lower half changed (lit).
Image StateIndicator() {
  Image im(47, 50, 0x1C2026);
  im.Box(2, 2, 45, 23, 0x303030);
  im.Box(2, 27, 45, 48, 0xF04020);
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
  return WriteModule(argv[1], "make_reverbb_artwork", "ReverbBArtwork",
                     {
                         {5000, Panel()},
                         {5001, KnobStrip(36, 16.0, kPanel, true)},
                         {5002, ButtonStrip(35, 50, 0x505860, 0x40F060)},
                         {5003, ButtonStrip(35, 50, 0x505860, 0x303830)},
                         {5007, FaderThumb()},
                         {5008, LevelMeter()},
                         {5009, ButtonStrip(35, 50, 0x5070A0, 0xD0D8E0)},
                         {5010, ButtonStrip(35, 50, 0x405070, 0xD0D8E0)},
                         {5011, RevType(true)},
                         {5012, ButtonStrip(47, 50, 0x2050A0, 0xE0E0E0)},
                         {5013, StateIndicator()},
                         {5015, RevType(false)},
                         {5016, ButtonStrip(13, 26, 0x505860, 0xF0B030)},
                         {5017, ButtonStrip(13, 26, 0x505860, 0x383430)},
                         {5026, EqTypes()},
                     });
}
