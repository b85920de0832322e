// Bitmaps of a parameter panel drawn in memory when first asked for: the
// background of a given size, a 61-frame knob strip, switch strips, the
// modified indicator and the save button, as packed device-independent
// bitmaps under the numbers the panel window loads.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/gui/DibResource.h"

namespace framework {

enum PanelBitmap : int32_t {
  kPanelBackground = 5000,
  kPanelKnobStrip = 5001,
  kPanelSwitchOff = 5002,
  kPanelSwitchOn = 5003,
  kPanelModified = 5006,
  kPanelSave = 5007,
};

constexpr int kPanelKnobSize = 40;

class PanelArtwork {
 public:
  PanelArtwork(int width, int height, uint32_t accent) {
    Add(kPanelBackground, Background(width, height, accent));
    Add(kPanelKnobStrip, KnobStrip(accent));
    Add(kPanelSwitchOff, Switch(0x303030));
    Add(kPanelSwitchOn, Switch(accent));
    Add(kPanelModified, Modified());
    Add(kPanelSave, Save());
    for (size_t i = 0; i < packed_.size(); ++i) entries_.push_back({ids_[i], packed_[i].data(), packed_[i].size()});
    module_ = {entries_.data(), entries_.size()};
  }
  PanelArtwork(const PanelArtwork&) = delete;
  PanelArtwork& operator=(const PanelArtwork&) = delete;

  const DibResourceModule& Module() const { return module_; }

 private:
  struct Image {
    int w, h;
    std::vector<uint32_t> px;  // 0xRRGGBB, top-down
    Image(int width, int height, uint32_t fill)
        : w(width), h(height), px(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}
    void Set(int x, int y, uint32_t c) {
      if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y * w + x)] = c;
    }
    void Box(int x0, int y0, int x1, int y1, uint32_t c) {
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) Set(x, y, c);
    }
  };

  // 24 bits per pixel, bottom-up, rows padded to four bytes.
  static std::vector<uint8_t> Packed24(const Image& im) {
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

  static Image Background(int w, int h, uint32_t accent) {
    Image im(w, h, 0x1C2228);
    im.Box(0, 0, w, 2, accent);
    im.Box(0, h - 2, w, h, accent);
    im.Box(0, 0, 2, h, accent);
    im.Box(w - 2, 0, w, h, accent);
    im.Box(2, 2, w - 2, 40, 0x262E36);
    return im;
  }

  // Angles clockwise on the screen from straight down, 30 to 330 degrees.
  static Image KnobStrip(uint32_t accent) {
    const int s = kPanelKnobSize;
    Image im(s, s * 61, 0x1C2228);
    for (int f = 0; f < 61; ++f) {
      const int top = f * s;
      for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
          const double dx = x - 19.5, dy = y - 19.5;
          const double r = std::sqrt(dx * dx + dy * dy);
          if (r < 17.0) im.Set(x, top + y, r > 15.5 ? 0xC0C8D0 : 0x46505A);
        }
      const double a = (30.0 + 5.0 * f) * 3.14159265358979 / 180.0;
      for (double t = 3.0; t < 15.0; t += 0.5)
        im.Set(static_cast<int>(19.5 - t * std::sin(a)), top + static_cast<int>(19.5 + t * std::cos(a)), accent);
    }
    return im;
  }

  // Two frames stacked: normal above, pressed below.
  static Image Switch(uint32_t lamp) {
    Image im(30, 40, 0x383E46);
    for (int row = 0; row < 2; ++row) {
      im.Box(1, row * 20 + 1, 29, row * 20 + 19, row == 0 ? 0x4A525C : 0x2C3238);
      im.Box(8, row * 20 + 6, 22, row * 20 + 14, lamp);
    }
    return im;
  }

  static Image Modified() {
    Image im(12, 24, 0x303030);
    im.Box(2, 14, 10, 22, 0xF04020);
    return im;
  }

  // Upper half normal, lower half pressed.
  static Image Save() {
    Image im(43, 32, 0x2050A0);
    im.Box(0, 16, 43, 32, 0x102850);
    im.Box(6, 5, 37, 11, 0xE0E0E0);
    return im;
  }

  void Add(int32_t id, const Image& im) {
    ids_.push_back(id);
    packed_.push_back(Packed24(im));
  }

  std::vector<int32_t> ids_;
  std::vector<std::vector<uint8_t>> packed_;
  std::vector<DibResourceEntry> entries_;
  DibResourceModule module_{};
};

}  // namespace framework
