// A band's two channel sections run together give, bit for bit, what each
// gives alone, across blocks of any length.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "CEqualizerUnit.h"

namespace {

std::vector<float> Signal(size_t n, double step) {
  std::vector<float> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<float>(0.6 * std::sin(step * double(i)) + (i % 97 == 0 ? 0.8 : 0.0));
  return v;
}

TEST(EqualizerUnit, TwoSectionsTogetherGiveWhatEachGivesAlone) {
  const size_t total = 700;
  const std::vector<float> in[2] = {Signal(total, 0.03), Signal(total, 0.41)};
  CEqualizerUnit aloneL, aloneR, pairL, pairR;
  for (CEqualizerUnit* u : {&aloneL, &pairL}) u->SetParameters(1.0f / 48000, 1000.0f, 3.0f, 2.5f);
  for (CEqualizerUnit* u : {&aloneR, &pairR}) u->SetParameters(1.0f / 48000, 300.0f, 8.0f, 0.4f);
  std::vector<float> alone[2] = {std::vector<float>(total), std::vector<float>(total)};
  std::vector<float> together[2] = {std::vector<float>(total), std::vector<float>(total)};
  aloneL.Filter(in[0].data(), alone[0].data(), static_cast<int>(total));
  aloneR.Filter(in[1].data(), alone[1].data(), static_cast<int>(total));
  size_t at = 0;
  for (size_t k = 0; at < total; ++k) {
    const int blocks[] = {512, 1, 0, 7};
    const auto n = static_cast<int>(std::min<size_t>(size_t(blocks[k % 4]), total - at));
    const float* from[2] = {in[0].data() + at, in[1].data() + at};
    float* to[2] = {together[0].data() + at, together[1].data() + at};
    CEqualizerUnit::FilterPair(pairL, pairR, from, to, n);
    at += size_t(n);
  }
  for (int c = 0; c < 2; ++c)
    EXPECT_EQ(std::memcmp(alone[c].data(), together[c].data(), total * sizeof(float)), 0) << c;
}

}  // namespace
