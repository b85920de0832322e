// The section chain's two paths, two sections per register where the
// processor has AVX2 and FMA and one where it has not, give the same output
// and leave the same state: every chain length, short and odd blocks, both
// sample types, the offsets, the flush of tiny values and what is no number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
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

  Chain(int count, unsigned seed) : sections(size_t(count)), history(size_t(count)), offsets(2 * size_t(count), 1e-8) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> radius(0.3, 0.95), angle(0.05, 3.0), zero(-1.5, 1.5);
    for (int s = 0; s < count; ++s) {
      // Stable poles, assorted zeros.
      const double r = radius(random), w = angle(random);
      sections[size_t(s)] = {0.5 + 0.1 * s, zero(random), zero(random) * 0.5, -2.0 * r * std::cos(w), r * r};
      history[size_t(s)].s1[0] = 0.01 * s;
      history[size_t(s)].s2[1] = -0.02 * s;
      // The first section of each kind adds the alternating offset; band sections flush and round.
      entries.push_back({&sections[size_t(s)], &history[size_t(s)], s % 4 == 0 ? &offsets[2 * size_t(s)] : nullptr,
                         s % 3 != 0, s % 2 == 0});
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
void Compare(int count, const std::vector<int>& blocks) {
  SCOPED_TRACE(testing::Message() << count << " sections");
  Chain portable(count, 7), paired(count, 7);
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
    for (const auto& blocks : blockSets) {
      Compare<float>(count, blocks);
      Compare<double>(count, blocks);
    }
}

}  // namespace
