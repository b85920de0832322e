// Plans: sizes, executors, the planner's choices and the shared tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FftReference.h"
#include "fft/Fft.h"
#include "fft/FftInspect.h"

namespace {

// Two 64-byte aligned buffers with room for n + 4 complex values.
struct Buffers {
  static size_t Bytes(int32_t n) { return (16 * static_cast<size_t>(n) + 127) / 64 * 64; }
  explicit Buffers(int32_t n)
      : a(static_cast<double*>(std::aligned_alloc(64, Bytes(n)))), b(static_cast<double*>(std::aligned_alloc(64, Bytes(n)))) {}
  ~Buffers() {
    std::free(a);
    std::free(b);
  }
  double* a;
  double* b;
};

int32_t SetIndex(const char* name) {
  for (int32_t i = 0; i < fft::FftKernelSetCount(); ++i)
    if (std::string(fft::FftKernelSetName(i)) == name) return i;
  return -1;
}

bool IsScalarSet(const char* name) { return std::string(name) == "normal" || std::string(name) == "FMA"; }

TEST(FftPlan, OnlyPowersOfTwoGetAPlan) {
  Buffers buf(8);
  for (int32_t n : {0, -4, 3, 6, 12, 1000}) EXPECT_EQ(fft::CreateFftPlan(n, buf.a, buf.b, -1, 0), nullptr) << n;
  EXPECT_EQ(fft::FftSharedTableCount(), 0);
}

TEST(FftPlan, SizesOneAndTwoNeedNoKernels) {
  Buffers buf(2);
  buf.a[0] = 3;
  buf.a[1] = -1;
  fft::FftPlan* one = fft::CreateFftPlan(1, buf.a, buf.b, -1, 0);
  ASSERT_NE(one, nullptr);
  fft::ExecuteFftPlan(one);
  EXPECT_EQ(buf.b[0], 3);
  EXPECT_EQ(buf.b[1], -1);
  EXPECT_EQ(fft::FftPlanKernelSetName(one), nullptr);
  fft::DestroyFftPlan(one);
  const double x[4] = {1, 2, 5, -7};
  std::memcpy(buf.a, x, sizeof x);
  fft::FftPlan* two = fft::CreateFftPlan(2, buf.a, buf.a, 1, 0);
  fft::ExecuteFftPlan(two);
  EXPECT_EQ(buf.a[0], 6);
  EXPECT_EQ(buf.a[1], -5);
  EXPECT_EQ(buf.a[2], -4);
  EXPECT_EQ(buf.a[3], 9);
  fft::DestroyFftPlan(two);
  EXPECT_EQ(fft::FftSharedTableCount(), 0);
}

// The passes of a set's plan of 2^L points with a map, by radix; no plan
// where radices is empty.
void ExpectPasses(const char* set, int32_t L, int32_t map, const std::vector<int32_t>& radices) {
  const int32_t n = 1 << L;
  Buffers buf(n);
  fft::FftPlan* plan = fft::CreateFftPlanWith(n, buf.a, buf.b, -1, 0, SetIndex(set), map);
  if (radices.empty()) {
    EXPECT_EQ(plan, nullptr) << set << " " << L << " map " << map;
    return;
  }
  ASSERT_NE(plan, nullptr) << set << " " << L << " map " << map;
  std::vector<int32_t> passes;
  for (int32_t i = 0; i < fft::FftPlanPassCount(plan); ++i) passes.push_back(fft::FftPlanPassRadix(plan, i));
  EXPECT_EQ(passes, radices) << set << " " << L << " map " << map;
  fft::DestroyFftPlan(plan);
}

TEST(FftPlan, MapsSplitTheSizeIntoTheirPasses) {
  const struct {
    int32_t L, map;
    std::vector<int32_t> radices;
  } cases[] = {
      {2, 0, {4}},          {2, 2, {4}},          {2, 1, {}},           {2, 3, {}},
      {3, 0, {8}},          {3, 2, {8}},          {4, 0, {4, 4}},       {6, 2, {8, 8}},
      {6, 1, {}},           {5, 1, {8, 4}},       {11, 0, {4, 4, 4, 4, 8}}, {11, 1, {8, 4, 4, 4, 4}},
      {11, 2, {4, 8, 8, 8}}, {11, 3, {8, 8, 8, 4}}, {10, 3, {8, 8, 4, 4}}, {13, 2, {4, 4, 8, 8, 8}},
  };
  for (const auto& c : cases) ExpectPasses("normal", c.L, c.map, c.radices);
}

// Maps 4 and 5: two or three passes (first the m-point DFTs, then the
// twiddled ones) in the "FMA" set with AVX2, for 64 to 2048 points only.
TEST(FftPlan, CodeletMapsMakeTwoOrThreePassesOfTheFmaSetFrom64To2048Points) {
  if (fft::FftFmaKernelWidth() < 2) GTEST_SKIP() << "no AVX2 and FMA on this processor";
  const struct {
    int32_t L, map;
    std::vector<int32_t> radices;
  } cases[] = {
      {5, 4, {}},        {6, 4, {8, 8}},    {6, 5, {}},         {7, 4, {8, 16}},  {7, 5, {16, 8}},
      {8, 5, {32, 8}},   {9, 4, {32, 16}},  {10, 4, {32, 32}},  {10, 5, {16, 8, 8}}, {11, 4, {16, 8, 16}},
      {11, 5, {16, 16, 8}},
      {12, 4, {}},       {12, 5, {}},
  };
  for (const auto& c : cases) {
    ExpectPasses("normal", c.L, c.map, {});
    ExpectPasses("FMA", c.L, c.map, c.radices);
  }
  // Scalar FMA kernels have no codelet maps.
  const bool wide = fft::FftUseWideKernels(false);
  Buffers buf(64);
  EXPECT_EQ(fft::CreateFftPlanWith(64, buf.a, buf.b, -1, 0, SetIndex("FMA"), 4), nullptr);
  fft::FftUseWideKernels(wide);
}

TEST(FftPlan, TimedChoiceIsAlwaysAdmissible) {
  const int32_t n = 2048;
  Buffers buf(n);
  fft::FftPlan* aligned = fft::CreateFftPlan(n, buf.a, buf.b, -1, 0);
  ASSERT_NE(aligned, nullptr);
  EXPECT_TRUE(fft::FftKernelSetUsable(SetIndex(fft::FftPlanKernelSetName(aligned)), true, 0));
  EXPECT_GE(fft::FftPlanMap(aligned), 0);
  fft::DestroyFftPlan(aligned);
  fft::FftPlan* unaligned = fft::CreateFftPlan(n, buf.a + 1, buf.b, -1, 0);  // 8 bytes off
  ASSERT_NE(unaligned, nullptr);
  EXPECT_TRUE(IsScalarSet(fft::FftPlanKernelSetName(unaligned))) << fft::FftPlanKernelSetName(unaligned);
  fft::DestroyFftPlan(unaligned);
  fft::FftPlan* noSimd = fft::CreateFftPlan(n, buf.a, buf.b, 1, fft::FFT_NO_SIMD);
  EXPECT_TRUE(IsScalarSet(fft::FftPlanKernelSetName(noSimd)));
  fft::DestroyFftPlan(noSimd);
}

TEST(FftPlan, PlansOfOneShapeMakeTheSameTimedChoiceAndGiveTheSameBits) {
  // Sets and maps differ in their last bits: two instances of one effect must not.
  for (const int32_t n : {128, 256, 1024}) {
    SCOPED_TRACE(n);
    std::vector<std::vector<double>> results;
    std::string set;
    int32_t map = -1;
    for (int round = 0; round < 6; ++round) {
      Buffers buf(n);
      fft::FftPlan* plan = fft::CreateFftPlan(n, buf.a, buf.b, -1, 0);
      ASSERT_NE(plan, nullptr);
      if (round == 0) {
        set = fft::FftPlanKernelSetName(plan);
        map = fft::FftPlanMap(plan);
      }
      EXPECT_EQ(fft::FftPlanKernelSetName(plan), set);
      EXPECT_EQ(fft::FftPlanMap(plan), map);
      for (int32_t i = 0; i < 2 * n; ++i) buf.a[i] = std::sin(0.37 * i) + 1e-3 * (i % 7);
      fft::ExecuteFftPlan(plan);
      results.emplace_back(buf.b, buf.b + 2 * n);
      fft::DestroyFftPlan(plan);
      EXPECT_EQ(std::memcmp(results.back().data(), results.front().data(), 16 * static_cast<size_t>(n)), 0);
    }
  }
}

TEST(FftPlan, ChoiceByNameChecksWhatTheSetNeeds) {
  const int32_t n = 256;
  Buffers buf(n);
  const bool otherClass = (fft::FftCpuFeatures() & 0x2) != 0;
  const bool sse3 = (fft::FftCpuFeatures() & 0x80) != 0;
  std::vector<double> input(2 * n, 0.5);
  std::memcpy(buf.a, input.data(), input.size() * sizeof(double));
  fft::FftPlan* named = fft::CreateFftPlan(n, buf.a, buf.b, -1, fft::FFT_ESTIMATE);
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(fft::FftPlanMap(named), 0);
  EXPECT_EQ(std::string(fft::FftPlanKernelSetName(named)), otherClass ? "FMA" : sse3 ? "SSE3" : "normal");
  EXPECT_EQ(std::memcmp(buf.a, input.data(), input.size() * sizeof(double)), 0);  // nothing ran
  fft::DestroyFftPlan(named);
  // where "SSE3" would be taken, unaligned buffers or FFT_NO_SIMD fall back to "normal"
  for (int32_t flags : {int32_t{fft::FFT_ESTIMATE}, fft::FFT_ESTIMATE | fft::FFT_NO_SIMD}) {
    fft::FftPlan* plan = fft::CreateFftPlan(n, buf.a + 1, buf.a + 1, -1, flags);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(std::string(fft::FftPlanKernelSetName(plan)), otherClass ? "FMA" : "normal");
    fft::DestroyFftPlan(plan);
  }
}

TEST(FftPlan, TheChoiceByNameFallsBackToNormalOnAProcessorWithoutTheNamedSet) {
  // Played as a processor of the class whose named set is "SSE3", without
  // SSE3: whatever this machine has, the estimate must not take "SSE3".
  fft::FftMaskCpuFeatures(~(0x2 | 0x80));
  const int32_t n = 256;
  Buffers buf(n);
  fft::FftPlan* plan = fft::CreateFftPlan(n, buf.a, buf.b, -1, fft::FFT_ESTIMATE);
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(std::string(fft::FftPlanKernelSetName(plan)), "normal");
  fft::DestroyFftPlan(plan);
  fft::FftMaskCpuFeatures(~0);
}

TEST(FftPlan, AProcessorWithoutSse3RunsTheOtherSets) {
  fft::FftMaskCpuFeatures(~0x80);
  for (const char* name : {"SSE3", "SSE3 (H)"}) EXPECT_FALSE(fft::FftKernelSetUsable(SetIndex(name), true, 0));
  EXPECT_TRUE(fft::FftKernelSetUsable(SetIndex("SSE2 (2)"), true, 0));
  const int32_t n = 1024;
  Buffers buf(n);
  for (int32_t flags : {0, int32_t{fft::FFT_ESTIMATE}}) {
    fft::FftPlan* plan = fft::CreateFftPlan(n, buf.a, buf.a, -1, flags);
    ASSERT_NE(plan, nullptr);
    const std::string chosen = fft::FftPlanKernelSetName(plan);
    EXPECT_TRUE(chosen != "SSE3" && chosen != "SSE3 (H)") << chosen;
    FillRandom(buf.a, n, 3);
    const std::vector<double> input(buf.a, buf.a + 2 * n);
    fft::ExecuteFftPlan(plan);
    double re = 0, im = 0;
    DirectDft(n).Bin(input.data(), 77, -1, &re, &im);
    EXPECT_NEAR(buf.a[154], re, 1e-10);
    EXPECT_NEAR(buf.a[155], im, 1e-10);
    fft::DestroyFftPlan(plan);
  }
  fft::FftMaskCpuFeatures(~0);
}

TEST(FftPlan, OutOfPlaceOverwritesItsInputUnlessAskedToKeepIt) {
  const DirectDft dft(64);
  // Three radix-4 passes run through the input; the two codelet passes never write it.
  const struct {
    const char* set;
    int32_t map;
    bool overwrites;
  } shapes[] = {{"normal", 0, true}, {"FMA", 4, false}};
  for (const auto& shape : shapes)
    for (int32_t flags : {0, static_cast<int32_t>(fft::FFT_PRESERVE_INPUT)}) {
      Buffers buf(64);
      fft::FftPlan* plan = fft::CreateFftPlanWith(64, buf.a, buf.b, -1, flags, SetIndex(shape.set), shape.map);
      if (plan == nullptr) continue;  // no codelet maps on this processor
      FillRandom(buf.a, 64, 5);
      const std::vector<double> input(buf.a, buf.a + 128);
      fft::ExecuteFftPlan(plan);
      const bool kept = std::equal(input.begin(), input.end(), buf.a);
      EXPECT_EQ(kept, flags != 0 || !shape.overwrites) << shape.set;
      double re = 0, im = 0;
      dft.Bin(input.data(), 5, -1, &re, &im);
      EXPECT_NEAR(buf.b[10], re, 1e-12) << shape.set;
      EXPECT_NEAR(buf.b[11], im, 1e-12) << shape.set;
      fft::DestroyFftPlan(plan);
    }
  Buffers small(8);
  fft::FftPlan* onePass = fft::CreateFftPlan(8, small.a, small.b, -1, 0);
  FillRandom(small.a, 8, 9);
  const std::vector<double> input(small.a, small.a + 16);
  fft::ExecuteFftPlan(onePass);
  EXPECT_TRUE(std::equal(input.begin(), input.end(), small.a));
  fft::DestroyFftPlan(onePass);
}

TEST(FftPlan, AnInPlacePlanWithTwoBuffersLeavesTheResultInTheFirst) {
  const int32_t n = 1024;
  Buffers buf(n);
  const DirectDft dft(n);
  fft::FftPlan* plan = fft::CreateFftPlan(n, buf.a, buf.b, 1, fft::FFT_IN_PLACE);
  FillRandom(buf.a, n, 11);
  const std::vector<double> input(buf.a, buf.a + 2 * n);
  fft::ExecuteFftPlan(plan);
  double re = 0, im = 0;
  dft.Bin(input.data(), 300, 1, &re, &im);
  EXPECT_NEAR(buf.a[600], re, 1e-10);
  EXPECT_NEAR(buf.a[601], im, 1e-10);
  // the same plan on one other buffer
  Buffers other(n);
  std::memcpy(other.a, input.data(), input.size() * sizeof(double));
  EXPECT_EQ(fft::ExecuteFftPlanOn(plan, other.a, other.a), 1);
  EXPECT_NEAR(other.a[600], re, 1e-10);
  fft::DestroyFftPlan(plan);
}

TEST(FftPlan, ExecutingOnMisalignedBuffersIsRefusedForPackedKernels) {
  const int32_t n = 256;
  Buffers buf(n);
  const int32_t sse2 = SetIndex("SSE2 (1)");
  ASSERT_TRUE(fft::FftKernelSetUsable(sse2, true, 0));
  fft::FftPlan* plan = fft::CreateFftPlanWith(n, buf.a, buf.a, -1, 0, sse2, 0);
  EXPECT_EQ(fft::ExecuteFftPlanOn(plan, buf.a + 1, buf.a + 1), 0);
  fft::DestroyFftPlan(plan);
  fft::FftPlan* outOfPlace = fft::CreateFftPlan(n, buf.a, buf.b, -1, 0);
  EXPECT_EQ(fft::ExecuteFftPlanOn(outOfPlace, buf.a, buf.a), 0);
  fft::DestroyFftPlan(outOfPlace);
}

TEST(FftPlan, PlansOfOneSizeAndTableKindShareTheirTable) {
  const int32_t n = 512;
  Buffers buf(n);
  fft::FftPlan* p1 = fft::CreateFftPlanWith(n, buf.a, buf.b, -1, 0, SetIndex("normal"), 0);
  fft::FftPlan* p2 = fft::CreateFftPlanWith(n, buf.a, buf.a, 1, 0, SetIndex("SSE2 (2)"), 2);
  fft::FftPlan* p3 = fft::CreateFftPlanWith(n, buf.a, buf.b, -1, 0, SetIndex("FMA"), 0);
  fft::FftPlan* other = fft::CreateFftPlanWith(256, buf.a, buf.b, -1, 0, SetIndex("normal"), 0);
  EXPECT_EQ(fft::FftPlanTable(p1), fft::FftPlanTable(p2));
  EXPECT_NE(fft::FftPlanTable(p1), fft::FftPlanTable(p3));
  EXPECT_EQ(fft::FftSharedTableUsers(n, 0), 2);
  EXPECT_EQ(fft::FftSharedTableUsers(n, 1), 1);
  EXPECT_EQ(fft::FftSharedTableCount(), 3);
  fft::DestroyFftPlan(p1);
  EXPECT_EQ(fft::FftSharedTableUsers(n, 0), 1);
  fft::DestroyFftPlan(p2);
  EXPECT_EQ(fft::FftSharedTableUsers(n, 0), 0);
  fft::DestroyFftPlan(p3);
  fft::DestroyFftPlan(other);
  EXPECT_EQ(fft::FftSharedTableCount(), 0);
}

TEST(FftPlan, TablesHoldTheirRootsAndStandIns) {
  Buffers buf(8);
  fft::FftPlan* normal = fft::CreateFftPlanWith(8, buf.a, buf.b, -1, 0, SetIndex("normal"), 0);
  const double* t = fft::FftPlanTable(normal);
  for (int j = 0; j < 8; ++j) {
    EXPECT_NEAR(t[2 * j], std::cos(2 * M_PI * j / 8), 1e-15);
    EXPECT_NEAR(t[2 * j + 1], std::sin(2 * M_PI * j / 8), 1e-15);
  }
  fft::DestroyFftPlan(normal);
  fft::FftPlan* fma = fft::CreateFftPlanWith(4, buf.a, buf.b, -1, 0, SetIndex("FMA"), 0);
  const double* f = fft::FftPlanTable(fma);
  const double big = std::ldexp(1.0, 256);
  EXPECT_EQ(f[0], big);
  EXPECT_EQ(f[1], 1.0 / big);
  EXPECT_NEAR(f[2], 0.0, 1e-16);  // cot(pi/2)
  EXPECT_EQ(f[3], 1.0);
  EXPECT_EQ(f[4], -big);  // entry n/2
  EXPECT_EQ(f[5], 1.0 / big);
  EXPECT_EQ(f[6], big);  // entry 3n/4
  EXPECT_EQ(f[7], 1.0);
  fft::DestroyFftPlan(fma);
}

TEST(FftPlan, LockedCreationFromSeveralThreads) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      Buffers buf(1024);
      for (int i = 0; i < 5; ++i) {
        fft::FftPlan* plan = fft::CreateFftPlanLocked(256 << (t % 3), buf.a, buf.a, -1, fft::FFT_ESTIMATE);
        fft::ExecuteFftPlan(plan);
        fft::DestroyFftPlanLocked(plan);
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(fft::FftSharedTableCount(), 0);
}

}  // namespace
