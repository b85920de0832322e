// Draws the graphic equaliser editor's bitmaps and writes them as packed
// device-independent bitmaps in a C++ source.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

struct Image {
  int w, h;
  std::vector<uint32_t> px;  // 0xRRGGBB, top-down
  Image(int width, int height, uint32_t fill) : w(width), h(height), px(static_cast<size_t>(width * height), fill) {}
  void Set(int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y * w + x)] = c;
  }
  void Box(int x0, int y0, int x1, int y1, uint32_t c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Set(x, y, c);
  }
  void Frame(int x0, int y0, int x1, int y1, uint32_t c) {
    Box(x0, y0, x1, y0 + 1, c);
    Box(x0, y1 - 1, x1, y1, c);
    Box(x0, y0, x0 + 1, y1, c);
    Box(x1 - 1, y0, x1, y1, c);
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

// Two states stacked; only the upper one is drawn.
Image TwoState(int w, int h, uint32_t face, uint32_t lamp) {
  Image im(w, h, 0x383E46);
  for (int row = 0; row < 2; ++row) {
    const int top = row * h / 2;
    im.Box(1, top + 1, w - 1, top + h / 2 - 1, face);
    im.Box(w / 4, top + h / 8 + 1, w - w / 4, top + h / 2 - h / 8 - 1, lamp);
  }
  return im;
}

Image Track(int w, int h) {
  Image im(w, h, kGroove);
  im.Box(w / 2 - 1, 4, w / 2 + 1, h - 4, 0x606870);
  return im;
}

Image Thumb(int w) {
  Image im(w, 27, 0xD0D8E0);
  im.Box(0, 12, w, 15, 0x101010);
  return im;
}

// Left column unlit, right column lit, green to red from the bottom up.
Image Meter() {
  Image im(14, 223, 0x102010);
  for (int y = 0; y < 223; ++y) {
    const uint32_t lit = y < 19 ? 0xF04020 : y < 40 ? 0xF0D020 : 0x30E050;
    im.Box(0, y, 7, y + 1, y % 3 == 2 ? 0x081008 : 0x183018);
    im.Box(7, y, 14, y + 1, y % 3 == 2 ? 0x081008 : lit);
  }
  return im;
}

Image SaveButton() {
  Image im(43, 32, 0x2050A0);
  im.Box(0, 16, 43, 32, 0x102850);
  im.Box(6, 5, 37, 11, 0xE0E0E0);
  return im;
}

// Upper half: the program equals its saved version; lower half: it differs.
Image ModifiedIndicator() {
  Image im(43, 32, 0x303438);
  im.Box(4, 20, 39, 28, 0xF04020);
  im.Box(4, 4, 39, 12, 0x40464C);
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
  const Item items[] = {{5000, Background()},
                        {5002, TwoState(29, 40, 0x4A525C, 0x40F060)},
                        {5003, TwoState(29, 40, 0x4A525C, 0x303030)},
                        {5007, Track(16, 95)},
                        {5008, Thumb(14)},
                        {5009, Track(16, 223)},
                        {5010, Thumb(14)},
                        {5011, Meter()},
                        {5012, TwoState(29, 34, 0x6A727C, 0x9098A0)},
                        {5013, TwoState(29, 34, 0x4A525C, 0x9098A0)},
                        {5014, SaveButton()},
                        {5015, ModifiedIndicator()}};
  std::fprintf(out, "// Written by make_graph_eq_artwork; do not edit.\n#include \"GraphEQArtwork.h\"\n\n"
                    "namespace {\n");
  for (const Item& item : items) {
    const std::vector<uint8_t> bytes = Packed24(item.image);
    std::fprintf(out, "const uint8_t kBitmap%d[] = {", item.id);
    for (size_t i = 0; i < bytes.size(); ++i) std::fprintf(out, "%s%s%u", i == 0 ? "" : ",", i % 32 == 0 ? "\n" : "", bytes[i]);
    std::fprintf(out, "};\n");
  }
  std::fprintf(out, "const framework::DibResourceEntry kEntries[] = {\n");
  for (const Item& item : items) std::fprintf(out, "  {%d, kBitmap%d, sizeof kBitmap%d},\n", item.id, item.id, item.id);
  std::fprintf(out, "};\n}  // namespace\n\nconst framework::DibResourceModule kGraphEQArtwork = {kEntries, %zu};\n",
               sizeof items / sizeof items[0]);
  return std::fclose(out) == 0 ? 0 : 1;
}
