// The six-band sections in series: both forms give, bit for bit, what one
// section after another gives sample by sample, for every band count, any
// split of the signal into blocks, and inputs that must be flushed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "SixBandWavefront.h"

namespace {

struct Section {
  double b0, b1, b2, a1, a2;
  double x1[2] = {}, x2[2] = {}, y1[2] = {}, y2[2] = {};
};

// Peaks and shelves of different strength, one unity-gain copy.
std::vector<Section> Sections() {
  return {{1.02, -1.93, 0.92, -1.93, 0.94}, {0.98, -1.70, 0.79, -1.70, 0.77}, {1.10, -1.20, 0.30, -1.15, 0.35},
          {1.0, 0.0, 0.0, 0.0, 0.0},        {0.70, -0.95, 0.42, -1.10, 0.27}, {1.30, 0.40, 0.10, 0.55, 0.25}};
}

// The processor's conversion: a sum beyond the float range becomes infinity.
template <class T>
double Stored(double y) {
  if constexpr (std::is_same_v<T, float>) return static_cast<double>(_mm_cvtss_f32(_mm_cvtsd_ss(_mm_setzero_ps(), _mm_set_sd(y))));
  return y;
}

template <class T>
bool Kept(double y) {
  const double m = std::fabs(Stored<T>(y));
  return m >= 0x1p-40 && m <= std::numeric_limits<double>::max();
}

// The sections' rule sample by sample, summed as the effect sums.
template <class T>
void Reference(std::vector<Section>& sections, int bands, std::vector<T>* channels) {
  for (int c = 0; c < 2; ++c)
    for (T& sample : channels[c]) {
      double x = static_cast<double>(sample);
      for (int k = 0; k < bands; ++k) {
        Section& s = sections[size_t(k)];
        const double rest = (s.b1 * s.x1[c] + s.b2 * s.x2[c]) - s.a2 * s.y2[c];
        const double y = (rest + s.b0 * x) - s.a1 * s.y1[c];
        const double out = Kept<T>(y) ? Stored<T>(y) : 0.0;
        s.x2[c] = s.x1[c], s.x1[c] = x;
        s.y2[c] = s.y1[c], s.y1[c] = out;
        x = out;
      }
      sample = static_cast<T>(x);
    }
}

std::vector<sixband::Pair> Pairs(const std::vector<Section>& sections) {
  std::vector<sixband::Pair> pairs;
  for (const Section& s : sections)
    pairs.push_back({_mm_set1_pd(s.b0), _mm_set1_pd(s.b1), _mm_set1_pd(s.b2), _mm_set1_pd(s.a1), _mm_set1_pd(s.a2),
                     _mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd()});
  return pairs;
}

template <class T>
std::vector<T> Signal(size_t n, int channel) {
  std::vector<T> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<T>(0.7 * std::sin(0.05 * double(i) * (channel + 1)) - 0.1);
  // An impulse, a value too large for any section, one that flushes, NaN and infinity.
  v[3] = 1;
  v[n / 3] = static_cast<T>(3e37);
  v[n / 2] = static_cast<T>(1e-30);
  v[n / 2 + 7] = std::numeric_limits<T>::quiet_NaN();
  v[n - 9] = std::numeric_limits<T>::infinity();
  return v;
}

template <class T>
bool SameBits(T a, T b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <class T>
void Check(bool avx, int bands, const std::vector<int>& blocks) {
  constexpr size_t kFrames = 300;
  std::vector<T> expected[2] = {Signal<T>(kFrames, 0), Signal<T>(kFrames, 1)};
  std::vector<T> actual[2] = {expected[0], expected[1]};
  std::vector<Section> sections = Sections();
  Reference<T>(sections, bands, expected);
  std::vector<sixband::Pair> pairs = Pairs(Sections());
  sixband::AllowAvxBands(avx);
  size_t at = 0;
  for (size_t k = 0; at < kFrames; ++k) {
    const auto n = static_cast<int32_t>(std::min<size_t>(size_t(blocks[k % blocks.size()]), kFrames - at));
    T* work[2] = {actual[0].data() + at, actual[1].data() + at};
    sixband::RunBands(pairs.data(), bands, work, n);
    at += size_t(n);
  }
  sixband::AllowAvxBands(true);
  for (int c = 0; c < 2; ++c)
    for (size_t i = 0; i < kFrames; ++i)
      ASSERT_TRUE(SameBits(expected[c][i], actual[c][i]))
          << (avx ? "avx" : "sse2") << " bands " << bands << " channel " << c << " frame " << i << ": "
          << expected[c][i] << " vs " << actual[c][i];
}

TEST(SixBandWavefront, BothFormsGiveTheSamplesOfOneSectionAfterAnother) {
  const std::vector<std::vector<int>> blockSets = {{300}, {1}, {2, 0, 1, 3}, {5, 64, 7}, {13}};
  std::vector<bool> forms = {false};
  if (sixband::AvxBandsAvailable()) forms.push_back(true);
  for (bool avx : forms)
    for (int bands = 1; bands <= 6; ++bands)
      for (const auto& blocks : blockSets) {
        Check<float>(avx, bands, blocks);
        Check<double>(avx, bands, blocks);
      }
}

}  // namespace
