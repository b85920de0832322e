// Draws the algorithmic reverb editor's bitmaps and writes them as packed
// device-independent bitmaps in a C++ source: background, a 61-frame knob
// film strip, off and on switch strips, slider track and thumb, and the
// modified indicator. Each knob frame carries its number in its top-left
// pixel (red = 4 x frame) so that tests can tell which frame is shown.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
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

// The panel: a frame, a darker band behind the six knobs and their texts.
Image Background() {
  Image im(430, 180, 0x1C2430);
  im.Box(0, 0, 430, 2, 0x708090);
  im.Box(0, 178, 430, 180, 0x708090);
  im.Box(0, 0, 2, 180, 0x708090);
  im.Box(428, 0, 430, 180, 0x708090);
  im.Box(10, 36, 370, 108, 0x141A22);
  return im;
}

// Angles clockwise on the screen from straight down, 30 to 330 degrees.
Image KnobStrip() {
  const int size = 40;
  Image im(size, size * 61, 0x141A22);
  for (int f = 0; f < 61; ++f) {
    const int top = f * size;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const double dx = x - 19.5, dy = y - 19.5;
        const double r = std::sqrt(dx * dx + dy * dy);
        if (r < 17.0) im.Set(x, top + y, r > 15.5 ? 0xC0C8D0 : 0x505A64);
      }
    const double a = (30.0 + 5.0 * f) * 3.14159265358979 / 180.0;
    for (double t = 3.0; t < 15.0; t += 0.25)
      for (int k = -1; k <= 1; ++k)
        im.Set(static_cast<int>(19.5 - t * std::sin(a)) + k, top + static_cast<int>(19.5 + t * std::cos(a)),
               0xFFB030);
    im.Set(0, top, static_cast<uint32_t>(f * 4) << 16 | 0x1163);
  }
  return im;
}

Image Switch(uint32_t lamp) {
  Image im(30, 40, 0x383E46);
  for (int row = 0; row < 2; ++row) {
    im.Box(1, row * 20 + 1, 29, row * 20 + 19, row == 0 ? 0x4A525C : 0x2C3238);
    im.Box(8, row * 20 + 6, 22, row * 20 + 14, lamp);
  }
  return im;
}

Image Track() {
  Image im(20, 120, 0x181C20);
  im.Box(9, 4, 11, 116, 0x606870);
  return im;
}

Image Thumb() {
  Image im(20, 10, 0xD0D8E0);
  im.Box(0, 4, 20, 6, 0x101010);
  return im;
}

Image Modified() {
  Image im(12, 24, 0x303030);
  im.Box(2, 14, 10, 22, 0xF04020);
  return im;
}

// Upper half normal, lower half pressed.
Image SaveButton() {
  Image im(43, 32, 0x2050A0);
  im.Box(0, 16, 43, 32, 0x102850);
  im.Box(6, 5, 37, 11, 0xE0E0E0);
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
  const Item items[] = {{5000, Background()}, {5001, KnobStrip()},     {5002, Switch(0x303030)}, {5003, Switch(0x40F060)},
                        {5004, Track()},      {5005, Thumb()},         {5006, Modified()},
                        {5007, SaveButton()}};
  std::fprintf(out, "// Written by make_reverb_artwork; do not edit.\n#include \"ReverbArtwork.h\"\n\nnamespace {\n");
  for (const Item& item : items) {
    const std::vector<uint8_t> bytes = Packed24(item.image);
    std::fprintf(out, "const uint8_t kBitmap%d[] = {", item.id);
    for (size_t i = 0; i < bytes.size(); ++i)
      std::fprintf(out, "%s%s%u", i == 0 ? "" : ",", i % 32 == 0 ? "\n" : "", bytes[i]);
    std::fprintf(out, "};\n");
  }
  std::fprintf(out, "const framework::DibResourceEntry kEntries[] = {\n");
  for (const Item& item : items) std::fprintf(out, "  {%d, kBitmap%d, sizeof kBitmap%d},\n", item.id, item.id, item.id);
  std::fprintf(out, "};\n}  // namespace\n\nconst framework::DibResourceModule kReverbArtwork = {kEntries, %zu};\n",
               sizeof items / sizeof items[0]);
  return std::fclose(out) == 0 ? 0 : 1;
}
