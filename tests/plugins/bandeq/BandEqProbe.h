// What the band EQ and filter plug-in tests share: a host with its own
// application-data and plug-in folders, sine measurements through a loaded
// module, and closed forms of second-order sections to compare against.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TestHost.h"

class ModuleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(pluginDir());
    setenv("XDG_CONFIG_HOME", (temp.path() + "/appdata").c_str(), 1);
    host.SetDirectory(pluginDir() + "/");
  }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

  std::string pluginDir() const { return temp.path() + "/plugins"; }
  std::string presetDir() const { return temp.path() + "/appdata/Brannox/EFX"; }

  // Loads, opens and starts the module at rate fs with the block size.
  void Start(const char* module, float fs = 44100.0f, int block = 512) {
    ASSERT_TRUE(host.Load(module)) << host.loadError();
    host.Dispatch(effOpen);
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, fs);
    host.Dispatch(effSetBlockSize, 0, block);
    host.Resume();
  }

  TempDir temp;
  TestHost host;
};

struct Section {
  double b0, b1, b2, a0, a1, a2;
};

// |H| in dB of b(z)/a(z) at f.
inline double SectionDb(const Section& s, double fs, double f) {
  const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * f / fs);
  const std::complex<double> z2 = z1 * z1;
  const std::complex<double> h = (s.b0 + s.b1 * z1 + s.b2 * z2) / (s.a0 + s.a1 * z1 + s.a2 * z2);
  return 20.0 * std::log10(std::abs(h));
}

// Shelf (0 low, 2 high) and peak (1) sections whose shelf slope comes from Q.
inline Section ShelfOrPeak(int type, double fs, double f, double gainDb, double q) {
  const double a = std::pow(10.0, gainDb / 40.0), w = 2.0 * M_PI * f / fs, c = std::cos(w), s = std::sin(w);
  const double alpha = s / (2.0 * q), beta = std::sqrt(a / q) * s;
  switch (type) {
    case 0:
      return {a * ((a + 1) - (a - 1) * c + beta), 2 * a * ((a - 1) - (a + 1) * c), a * ((a + 1) - (a - 1) * c - beta),
              (a + 1) + (a - 1) * c + beta,       -2 * ((a - 1) + (a + 1) * c),    (a + 1) + (a - 1) * c - beta};
    case 2:
      return {a * ((a + 1) + (a - 1) * c + beta), -2 * a * ((a - 1) + (a + 1) * c), a * ((a + 1) + (a - 1) * c - beta),
              (a + 1) - (a - 1) * c + beta,       2 * ((a - 1) - (a + 1) * c),      (a + 1) - (a - 1) * c - beta};
    default: return {1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a};
  }
}

// Second-order Butterworth low- (lowPass) or high-pass by the bilinear
// transform without pre-warping.
inline Section Butterworth(bool lowPass, double fs, double f) {
  const double v = 2.0 * M_PI * f / fs;
  const double a0 = v * v + 2.0 * M_SQRT2 * v + 4, a1 = 2 * v * v - 8, a2 = v * v - 2.0 * M_SQRT2 * v + 4;
  if (lowPass) return {v * v, 2 * v * v, v * v, a0, a1, a2};
  return {4, -8, 4, a0, a1, a2};
}

// Steady-state gain in dB of the left channel for a sine at f: a second of
// settling, then a least-squares fit of sine and cosine over a quarter second.
inline double MeasureDb(TestHost& host, double fs, double f, int block = 512, double amplitude = 0.25) {
  const int settle = static_cast<int>(fs), measure = static_cast<int>(fs / 4);
  const int total = settle + measure;
  std::vector<double> out;
  out.reserve(static_cast<size_t>(total));
  for (int start = 0; start < total; start += block) {
    const int n = std::min(block, total - start);
    std::vector<float> l(static_cast<size_t>(n)), r(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) l[static_cast<size_t>(i)] = r[static_cast<size_t>(i)] =
        static_cast<float>(amplitude * std::sin(2.0 * M_PI * f * (start + i) / fs));
    host.Process(l, r);
    out.insert(out.end(), l.begin(), l.end());
  }
  double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0;
  for (int i = settle; i < total; ++i) {
    const double s = std::sin(2.0 * M_PI * f * i / fs), c = std::cos(2.0 * M_PI * f * i / fs);
    const double y = out[static_cast<size_t>(i)];
    ss += s * s;
    sc += s * c;
    cc += c * c;
    ys += y * s;
    yc += y * c;
  }
  const double det = ss * cc - sc * sc;
  const double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;
  return 20.0 * std::log10(std::hypot(a, b) / amplitude);
}

// Normalised value of a real value on a linear row.
inline float Norm(double real, double lo, double hi) { return static_cast<float>((real - lo) / (hi - lo)); }
