// Draws the enhancer editor's bitmaps and writes them as packed
// device-independent bitmaps in a C++ source: the panel, the power and menu
// buttons, slider and fader tracks and thumbs, the meter, and the Save and
// modified pictures, each at the size the window lays out.
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

struct Image {
  int w, h;
  std::vector<uint32_t> px;  // 0xRRGGBB, top-down
  Image(int width, int height, uint32_t fill) : w(width), h(height), px(static_cast<size_t>(width * height), fill) {}
  void Box(int x0, int y0, int x1, int y1, uint32_t c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y * w + x)] = c;
  }
};

// 24 bits per pixel, bottom-up, rows padded to four bytes.
std::vector<uint8_t> Packed24(const Image& im) {
  const int stride = ((im.w * 24 + 31) / 32) * 4;
  std::vector<uint8_t> out(40 + static_cast<size_t>(stride * im.h), 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, static_cast<uint32_t>(im.w));
  put32(8, static_cast<uint32_t>(im.h));
  out[12] = 1;
  out[14] = 24;
  for (int y = 0; y < im.h; ++y) {
    uint8_t* row = out.data() + 40 + static_cast<size_t>((im.h - 1 - y) * stride);
    for (int x = 0; x < im.w; ++x) {
      const uint32_t c = im.px[static_cast<size_t>(y * im.w + x)];
      row[x * 3 + 0] = static_cast<uint8_t>(c);
      row[x * 3 + 1] = static_cast<uint8_t>(c >> 8);
      row[x * 3 + 2] = static_cast<uint8_t>(c >> 16);
    }
  }
  return out;
}

constexpr uint32_t kPanel = 0x2A2F36;

Image Panel() {
  Image im(467, 227, kPanel);
  im.Box(0, 0, 467, 3, 0x8890A0);
  im.Box(0, 224, 467, 227, 0x8890A0);
  im.Box(100, 40, 370, 205, 0x30363E);  // the four sliders' field
  return im;
}

// Two frames stacked: normal above, pressed below.
Image Button(int w, int h, uint32_t face, uint32_t lamp) {
  Image im(w, h, 0x1C2026);
  for (int f = 0; f < 2; ++f) {
    const int top = f * h / 2;
    im.Box(1, top + 1, w - 1, top + h / 2 - 1, f == 0 ? face : face / 2);
    im.Box(w / 4, top + h / 8, w - w / 4, top + h / 2 - h / 8, lamp);
  }
  return im;
}

// Upper half unchanged (dark), lower half modified (lit).
Image Modified() {
  Image im(43, 32, 0x1C2026);
  im.Box(1, 1, 42, 15, 0x303030);
  im.Box(1, 17, 42, 31, 0x303030);
  im.Box(10, 20, 33, 28, 0xF04020);
  return im;
}

Image Track(int w, int h) {
  Image im(w, h, 0x181C20);
  im.Box(w / 2 - 1, 4, w / 2 + 1, h - 4, 0x606870);
  return im;
}

Image Thumb(int w, int h) {
  Image im(w, h, 0xC8D0D8);
  im.Box(0, h / 2 - 1, w, h / 2 + 1, 0x101010);
  return im;
}

// Left half unlit, right half lit: green, yellow above -6 dB, red above 0 dB.
Image Meter() {
  Image im(14, 133, 0x101410);
  for (int y = 0; y < 133; ++y) {
    const uint32_t lit = y < 19 ? 0xF03020 : y < 37 ? 0xF0D020 : 0x30E040;
    im.Box(7, y, 14, y + 1, y % 3 == 2 ? 0x101410 : lit);
    im.Box(0, y, 7, y + 1, y % 3 == 2 ? 0x101410 : 0x203020);
  }
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) return 1;
  struct Item {
    int id;
    Image image;
  };
  const Item items[] = {
      {5000, Panel()},
      {5002, Button(29, 40, 0x505860, 0x40F060)},
      {5003, Button(29, 40, 0x505860, 0x303830)},
      {5007, Track(24, 126)},
      {5008, Thumb(22, 27)},
      {5009, Track(16, 133)},
      {5010, Thumb(14, 27)},
      {5011, Meter()},
      {5012, Button(29, 34, 0x405070, 0xD0D8E0)},
      {5013, Button(29, 34, 0x5070A0, 0xD0D8E0)},
      {5014, Button(43, 32, 0x2050A0, 0xE0E0E0)},
      {5015, Modified()},
  };
  std::fprintf(out, "// Written by make_enhancer_artwork; do not edit.\n#include \"EnhancerArtwork.h\"\n\nnamespace {\n");
  for (const Item& item : items) {
    const std::vector<uint8_t> bytes = Packed24(item.image);
    std::fprintf(out, "const uint8_t kBitmap%d[] = {", item.id);
    for (size_t i = 0; i < bytes.size(); ++i)
      std::fprintf(out, "%s%s%u", i == 0 ? "" : ",", i % 32 == 0 ? "\n" : "", bytes[i]);
    std::fprintf(out, "};\n");
  }
  std::fprintf(out, "const framework::DibResourceEntry kEntries[] = {\n");
  for (const Item& item : items) std::fprintf(out, "  {%d, kBitmap%d, sizeof kBitmap%d},\n", item.id, item.id, item.id);
  std::fprintf(out, "};\n}  // namespace\n\nconst framework::DibResourceModule kEnhancerArtwork = {kEntries, %zu};\n",
               sizeof items / sizeof items[0]);
  return std::fclose(out) == 0 ? 0 : 1;
}
