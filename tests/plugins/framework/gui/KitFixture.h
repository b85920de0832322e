// Bitmaps and a host window for driving the kit's controls headless, and a
// recorder of what their callbacks report.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/gui/DibResource.h"
#include "winui/Dc.h"
#include "winui/Gdi.h"
#include "winui/WinGdi.h"
#include "winui/Wnd.h"
#include "winui/WinUser.h"

struct Report {
  int id;
  float value;
};

class KitTest : public ::testing::Test {
 protected:
  static void Record(int id, float value, void* user) { static_cast<KitTest*>(user)->reports.push_back({id, value}); }

  // A solid colour bitmap, 0xRRGGBB, made through the packed-bitmap loader.
  static HBITMAP Solid(int w, int h, uint32_t colour) {
    std::vector<uint32_t> rows(static_cast<size_t>(w * h), colour);
    return Pixels(w, h, rows);
  }
  // Rows top-down, 0xRRGGBB.
  static HBITMAP Pixels(int w, int h, const std::vector<uint32_t>& rows) {
    std::vector<uint8_t> bits(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < rows.size(); ++i) {
      bits[i * 4 + 0] = static_cast<uint8_t>(rows[i]);
      bits[i * 4 + 1] = static_cast<uint8_t>(rows[i] >> 8);
      bits[i * 4 + 2] = static_cast<uint8_t>(rows[i] >> 16);
    }
    return ::CreateBitmap(w, h, 1, 32, bits.data());
  }
  // A memory context drawing into a fresh w x h canvas of one colour.
  struct Canvas {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    Canvas(int w, int h, uint32_t colour) {
      dc.CreateCompatibleDC(nullptr);
      bitmap.Attach(Solid(w, h, colour));
      old = dc.SelectObject(&bitmap);
    }
    ~Canvas() { dc.SelectObject(old); }
    uint32_t At(int x, int y) {
      const COLORREF c = dc.GetPixel(x, y);
      return static_cast<uint32_t>(GetRValue(c)) << 16 | static_cast<uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
    }
  };


 public:
  std::vector<Report> reports;
};
