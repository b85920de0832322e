// The section chain's two paths, two sections per register where the
// processor has AVX2 and FMA and one where it has not, give the same output
// and leave the same state: every chain length, short and odd blocks, both
// sample types, the offsets, the flush of tiny values and what is no number.
// The paired path also gives, to the bit, what its fused arithmetic gives
// one section at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

#include "SectionCascade.h"

namespace {

using eightband::CascadeEntry;
using eightband::FilterSection;
using eightband::SectionHistory;

struct Chain {
  std::vector<FilterSection> sections;
  std::vector<SectionHistory> history;
  std::vector<double> offsets;  // two per section
  std::vector<CascadeEntry> entries;

  // Mixed: every pair of sections differs in what it adds, rounds and
  // flushes. Passes around bands: as the equaliser lays its chain out, two
  // pass sections with an offset, band sections that flush and round, and
  // two pass sections at the end.
  enum class Layout { kMixed, kPassesAroundBands };

  Chain(int count, unsigned seed, Layout layout)
      : sections(size_t(count)), history(size_t(count)), offsets(2 * size_t(count), 1e-8) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> radius(0.3, 0.95), angle(0.05, 3.0), zero(-1.5, 1.5);
    for (int s = 0; s < count; ++s) {
      // Stable poles, assorted zeros.
      const double r = radius(random), w = angle(random);
      sections[size_t(s)] = {0.5 + 0.1 * s, zero(random), zero(random) * 0.5, -2.0 * r * std::cos(w), r * r};
      history[size_t(s)].s1[0] = 0.01 * s;
      history[size_t(s)].s2[1] = -0.02 * s;
      const bool band = s >= 2 && s < count - 2;
      const bool mixed = layout == Layout::kMixed;
      const bool offset = mixed ? s % 4 == 0 : s == 0 || (!band && s == count - 2);
      entries.push_back({&sections[size_t(s)], &history[size_t(s)], offset ? &offsets[2 * size_t(s)] : nullptr,
                         mixed ? s % 3 != 0 : band, mixed ? s % 2 == 0 : band});
    }
  }
};

template <class T>
std::vector<T> Signal(int frames, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0.0, 0.3);
  std::vector<T> v(size_t(2 * frames));
  for (T& x : v) x = static_cast<T>(noise(random));
  return v;
}

template <class T>
void Compare(int count, const std::vector<int>& blocks, Chain::Layout layout) {
  SCOPED_TRACE(testing::Message() << count << " sections");
  Chain portable(count, 7, layout), paired(count, 7, layout);
  int total = 0;
  for (int b : blocks) total += b;
  std::vector<T> a = Signal<T>(total, 3), b = a;
  // Specials on the way in: what is no number becomes 0, infinities pass,
  // tiny values of band sections are flushed.
  if (total > 8) {
    a[1] = b[1] = std::numeric_limits<T>::quiet_NaN();
    a[4] = b[4] = std::numeric_limits<T>::infinity();
    a[7] = b[7] = static_cast<T>(1e-30);
  }
  int at = 0;
  for (int frames : blocks) {
    T* l1 = a.data() + at;
    T* r1 = a.data() + total + at;
    T* l2 = b.data() + at;
    T* r2 = b.data() + total + at;
    eightband::AllowAvx2Cascade(false);
    eightband::RunCascade(portable.entries.data(), count, l1, r1, frames);
    eightband::AllowAvx2Cascade(true);
    eightband::RunCascade(paired.entries.data(), count, l2, r2, frames);
    at += frames;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::isnan(static_cast<double>(a[i])) || std::isinf(static_cast<double>(a[i]))) {
      ASSERT_EQ(std::isnan(static_cast<double>(a[i])), std::isnan(static_cast<double>(b[i]))) << i;
      continue;
    }
    ASSERT_NEAR(static_cast<double>(a[i]), static_cast<double>(b[i]), 1e-9 + 1e-6 * std::abs(static_cast<double>(a[i])))
        << i;
  }
  for (int s = 0; s < count; ++s)
    for (int c = 0; c < 2; ++c) {
      const double tol = 1e-9 + 1e-6 * std::abs(portable.history[size_t(s)].s1[c]);
      if (std::isfinite(portable.history[size_t(s)].s1[c]))
        EXPECT_NEAR(portable.history[size_t(s)].s1[c], paired.history[size_t(s)].s1[c], tol);
      EXPECT_EQ(portable.offsets[2 * size_t(s) + size_t(c)], paired.offsets[2 * size_t(s) + size_t(c)]);
    }
}

TEST(SectionCascade, BothPathsAgreeForEveryChainLengthAndBlock) {
  if (!eightband::detail::UseAvx2Cascade()) GTEST_SKIP() << "this processor has only the portable path";
  const std::vector<std::vector<int>> blockSets = {{512}, {1}, {2, 1, 3}, {5, 64, 7}, {13}};
  for (int count = 1; count <= eightband::kMaxCascade; ++count)
    for (const auto& blocks : blockSets)
      for (Chain::Layout layout : {Chain::Layout::kMixed, Chain::Layout::kPassesAroundBands}) {
        Compare<float>(count, blocks, layout);
        Compare<double>(count, blocks, layout);
      }
}

// One section after the other over the whole block, with the fused
// multiply-adds the paired path uses, one operation per statement: the
// paired path must give these outputs, states and offsets to the bit.
template <class T>
void RunFusedOneByOne(Chain& chain, T* left, T* right, int frames) {
  // Between sections the samples stay doubles.
  std::vector<double> channel[2] = {std::vector<double>(left, left + frames), std::vector<double>(right, right + frames)};
  for (size_t s = 0; s < chain.entries.size(); ++s) {
    const CascadeEntry& e = chain.entries[s];
    const FilterSection& f = *e.section;
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < frames; ++i) {
        const double x = channel[c][size_t(i)];
        double y = std::fma(f.b0, x, e.history->s1[c]);
        if (e.offset != nullptr) {
          e.offset[c] = -e.offset[c];
          y = y + e.offset[c];
        }
        if (std::is_same_v<T, float> && e.roundToFloat) y = static_cast<double>(static_cast<float>(y));
        const bool kept = e.flushTiny ? std::fabs(y) >= 0x1p-40 && std::fabs(y) <= std::numeric_limits<double>::max()
                                      : !std::isnan(y);
        if (!kept) y = 0.0;
        const double feed = std::fma(f.b1, x, e.history->s2[c]);
        e.history->s1[c] = std::fma(-f.a1, y, feed);
        const double direct = f.b2 * x;
        e.history->s2[c] = std::fma(-f.a2, y, direct);
        channel[c][size_t(i)] = y;
      }
  }
  for (int i = 0; i < frames; ++i) {
    left[i] = static_cast<T>(channel[0][size_t(i)]);
    right[i] = static_cast<T>(channel[1][size_t(i)]);
  }
}

template <class T>
void CompareBits(int count, const std::vector<int>& blocks, Chain::Layout layout) {
  SCOPED_TRACE(testing::Message() << count << " sections");
  Chain reference(count, 11, layout), paired(count, 11, layout);
  int total = 0;
  for (int b : blocks) total += b;
  std::vector<T> a = Signal<T>(total, 5);
  if (total > 8) {
    a[2] = std::numeric_limits<T>::quiet_NaN();
    a[5] = -std::numeric_limits<T>::infinity();
    a[total + 6] = static_cast<T>(1e-30);
  }
  // Silence at the end, where the band sections' outputs fade into the flush.
  for (int i = total / 2; i < total; ++i) a[size_t(i)] = a[size_t(total + i)] = 0;
  std::vector<T> b = a;
  eightband::AllowAvx2Cascade(true);
  int at = 0;
  for (int frames : blocks) {
    RunFusedOneByOne(reference, a.data() + at, a.data() + total + at, frames);
    eightband::RunCascade(paired.entries.data(), count, b.data() + at, b.data() + total + at, frames);
    at += frames;
  }
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(std::memcmp(&a[i], &b[i], sizeof(T)), 0) << i << ": " << a[i] << " " << b[i];
  for (size_t s = 0; s < size_t(count); ++s)
    for (int c = 0; c < 2; ++c) {
      EXPECT_EQ(std::memcmp(&reference.history[s].s1[c], &paired.history[s].s1[c], sizeof(double)), 0) << s;
      EXPECT_EQ(std::memcmp(&reference.history[s].s2[c], &paired.history[s].s2[c], sizeof(double)), 0) << s;
      EXPECT_EQ(reference.offsets[2 * s + size_t(c)], paired.offsets[2 * s + size_t(c)]) << s;
    }
}

TEST(SectionCascade, PairedPathMatchesFusedSectionsRunOneByOneToTheBit) {
  if (!eightband::detail::UseAvx2Cascade()) GTEST_SKIP() << "this processor has only the portable path";
  const std::vector<std::vector<int>> blockSets = {{512}, {1}, {2, 1, 3}, {5, 64, 7}, {13}, {11, 12, 1, 300}};
  for (int count = 1; count <= eightband::kMaxCascade; ++count)
    for (const auto& blocks : blockSets)
      for (Chain::Layout layout : {Chain::Layout::kMixed, Chain::Layout::kPassesAroundBands}) {
        CompareBits<float>(count, blocks, layout);
        CompareBits<double>(count, blocks, layout);
      }
}

// A band section's output is rounded to a float and then flushed below 2^-40
// and above the largest float; the paired path decides the flush on the value
// before its rounding, so the limits are tried where rounding moves a value
// across them.
TEST(SectionCascade, BandOutputsAtTheFlushLimitsAreKeptAsTheirRoundedValues) {
  const double tieBelowFloor = 0x1p-40 * (1.0 - 0x1p-25);  // rounds up to 2^-40
  const double tieAboveMax = 0x1p128 - 0x1p103;             // rounds to infinity
  const float largest = std::numeric_limits<float>::max();
  const struct {
    double state;
    float out;
  } cases[] = {{tieBelowFloor, 0x1p-40f},
               {std::nextafter(tieBelowFloor, 0.0), 0.0f},
               {-tieBelowFloor, -0x1p-40f},
               {std::nextafter(tieAboveMax, 0.0), largest},
               {tieAboveMax, 0.0f},
               {-std::nextafter(tieAboveMax, 0.0), -largest}};
  for (bool paired : {false, true}) {
    if (paired && !eightband::detail::UseAvx2Cascade()) continue;
    for (const auto& c : cases) {
      // A section that gives its stored state as its first output.
      FilterSection section{0.0, 0.0, 0.0, 0.0, 0.0};
      SectionHistory history;
      history.s1[0] = history.s1[1] = c.state;
      const CascadeEntry entry{&section, &history, nullptr, true, true};
      float left = 0.0f, right = 0.0f;
      eightband::AllowAvx2Cascade(paired);
      eightband::RunCascade(&entry, 1, &left, &right, 1);
      EXPECT_EQ(left, c.out) << paired << " " << c.state;
      EXPECT_EQ(right, c.out) << paired << " " << c.state;
    }
  }
  eightband::AllowAvx2Cascade(true);
}

}  // namespace
