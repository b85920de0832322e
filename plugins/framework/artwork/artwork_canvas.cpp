#include "framework/artwork/ArtworkCanvas.h"

#include <cmath>
#include <cstdio>

namespace artwork {

std::vector<uint8_t> Packed24(const Image& im) {
  const int stride = ((im.w * 24 + 31) / 32) * 4;
  std::vector<uint8_t> out(40 + static_cast<size_t>(stride) * static_cast<size_t>(im.h), 0);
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

int WriteModule(const char* path, const char* generator, const char* name, const std::vector<Item>& items) {
  FILE* out = std::fopen(path, "w");
  if (out == nullptr) return 1;
  std::fprintf(out, "// Written by %s; do not edit.\n#include \"%s.h\"\n\nnamespace {\n", generator, name);
  for (const Item& item : items) {
    const std::vector<uint8_t> bytes = Packed24(item.image);
    std::fprintf(out, "const uint8_t kBitmap%d[] = {", item.id);
    for (size_t i = 0; i < bytes.size(); ++i)
      std::fprintf(out, "%s%s%u", i == 0 ? "" : ",", i % 32 == 0 ? "\n" : "", bytes[i]);
    std::fprintf(out, "};\n");
  }
  std::fprintf(out, "const framework::DibResourceEntry kEntries[] = {\n");
  for (const Item& item : items) std::fprintf(out, "  {%d, kBitmap%d, sizeof kBitmap%d},\n", item.id, item.id, item.id);
  std::fprintf(out, "};\n}  // namespace\n\nconst framework::DibResourceModule k%s = {kEntries, %zu};\n", name,
               items.size());
  return std::fclose(out) == 0 ? 0 : 1;
}

Image KnobStrip(int size, double radius, uint32_t background, bool marked) {
  const double centre = size / 2.0 - 0.5;
  Image im(size, size * 61, background);
  for (int f = 0; f < 61; ++f) {
    const int top = f * size;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const double dx = x - centre, dy = y - centre, r = std::sqrt(dx * dx + dy * dy);
        if (r < radius) im.Set(x, top + y, r > radius - 1.5 ? 0xC0C8D0 : 0x505A64);
      }
    const double a = (30.0 + 5.0 * f) * 3.14159265358979 / 180.0;
    for (double t = 3.0; t < radius - 2.0; t += 0.25)
      for (int k = -1; k <= 1; ++k)
        im.Set(static_cast<int>(centre - t * std::sin(a)) + k, top + static_cast<int>(centre + t * std::cos(a)),
               0xFFB030);
    if (marked) im.Set(0, top, static_cast<uint32_t>(f * 4) << 16 | 0x1163);
  }
  return im;
}

Image ButtonStrip(int w, int h, uint32_t face, uint32_t lamp) {
  Image im(w, h, 0x1C2026);
  for (int f = 0; f < 2; ++f) {
    const int top = f * h / 2;
    im.Box(1, top + 1, w - 1, top + h / 2 - 1, f == 0 ? face : face / 2);
    im.Box(w / 4, top + h / 8, w - w / 4, top + h / 2 - h / 8, lamp);
  }
  return im;
}

Image TwoStateStrip(int w, int h, uint32_t face, uint32_t lamp) {
  Image im(w, h, 0x383E46);
  for (int row = 0; row < 2; ++row) {
    const int top = row * h / 2;
    im.Box(1, top + 1, w - 1, top + h / 2 - 1, face);
    im.Box(w / 4, top + h / 8 + 1, w - w / 4, top + h / 2 - h / 8 - 1, lamp);
  }
  return im;
}

Image LampSwitch(uint32_t lamp) {
  Image im(30, 40, 0x383E46);
  for (int row = 0; row < 2; ++row) {
    im.Box(1, row * 20 + 1, 29, row * 20 + 19, row == 0 ? 0x4A525C : 0x2C3238);
    im.Box(8, row * 20 + 6, 22, row * 20 + 14, lamp);
  }
  return im;
}

Image Track(int w, int h, uint32_t groove) {
  Image im(w, h, groove);
  im.Box(w / 2 - 1, 4, w / 2 + 1, h - 4, 0x606870);
  return im;
}

Image Thumb(int w, int h, uint32_t face, int line) {
  Image im(w, h, face);
  im.Box(0, h / 2 - 1, w, h / 2 - 1 + line, 0x101010);
  return im;
}

Image Meter(int h, const MeterLook& look) {
  Image im(14, h, look.gap);
  for (int y = 0; y < h; ++y) {
    const uint32_t lit = y < 19 ? look.red : y < look.yellow_end ? look.yellow : look.green;
    im.Box(0, y, 7, y + 1, y % 3 == 2 ? look.gap : look.unlit);
    im.Box(7, y, 14, y + 1, y % 3 == 2 ? look.gap : lit);
  }
  return im;
}

Image SaveButton() {
  Image im(43, 32, 0x2050A0);
  im.Box(0, 16, 43, 32, 0x102850);
  im.Box(6, 5, 37, 11, 0xE0E0E0);
  return im;
}

Image ModifiedPair() {
  Image im(43, 32, 0x1C2026);
  im.Box(1, 1, 42, 15, 0x303030);
  im.Box(1, 17, 42, 31, 0x303030);
  im.Box(10, 20, 33, 28, 0xF04020);
  return im;
}

Image ModifiedIndicator() {
  Image im(43, 32, 0x303438);
  im.Box(4, 20, 39, 28, 0xF04020);
  im.Box(4, 4, 39, 12, 0x40464C);
  return im;
}

Image ModifiedLamp() {
  Image im(12, 24, 0x303030);
  im.Box(2, 14, 10, 22, 0xF04020);
  return im;
}

}  // namespace artwork
