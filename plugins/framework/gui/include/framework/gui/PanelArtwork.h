// Bitmaps of a parameter panel drawn in memory when first asked for: the
// background of a given size, a 61-frame knob strip, switch strips, the
// modified indicator and the save button, as packed device-independent
// bitmaps under the numbers the panel window loads.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/artwork/ArtworkCanvas.h"
#include "framework/gui/DibResource.h"

namespace framework {

enum PanelBitmap : int32_t {
  kPanelBackground = 5000,
  kPanelKnobStrip = 5001,
  kPanelSwitchOff = 5002,
  kPanelSwitchOn = 5003,
  kPanelModified = 5006,
  kPanelSave = 5007,
  kPanelMeter = 5008,
};

constexpr int kPanelMeterHeight = 132;

constexpr int kPanelKnobSize = 40;

class PanelArtwork {
 public:
  PanelArtwork(int width, int height, uint32_t accent) {
    Add(kPanelBackground, Background(width, height, accent));
    Add(kPanelKnobStrip, KnobStrip(accent));
    Add(kPanelSwitchOff, artwork::LampSwitch(0x303030));
    Add(kPanelSwitchOn, artwork::LampSwitch(accent));
    Add(kPanelModified, artwork::ModifiedLamp());
    Add(kPanelSave, artwork::SaveButton());
    Add(kPanelMeter, artwork::Meter(kPanelMeterHeight, artwork::kDarkMeter));
    for (size_t i = 0; i < packed_.size(); ++i) entries_.push_back({ids_[i], packed_[i].data(), packed_[i].size()});
    module_ = {entries_.data(), entries_.size()};
  }
  PanelArtwork(const PanelArtwork&) = delete;
  PanelArtwork& operator=(const PanelArtwork&) = delete;

  const DibResourceModule& Module() const { return module_; }

 private:
  using Image = artwork::Image;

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

  void Add(int32_t id, const Image& im) {
    ids_.push_back(id);
    packed_.push_back(artwork::Packed24(im));
  }

  std::vector<int32_t> ids_;
  std::vector<std::vector<uint8_t>> packed_;
  std::vector<DibResourceEntry> entries_;
  DibResourceModule module_{};
};

}  // namespace framework
