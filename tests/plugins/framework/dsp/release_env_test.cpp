#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/dsp/ReleaseEnv.h"

namespace {

TEST(ReleaseEnv, FactoryPicksTheSampleSize) {
  std::unique_ptr<framework::CQVTReleaseEnv> f(framework::CQVTReleaseEnv::Create(4));
  std::unique_ptr<framework::CQVTReleaseEnv> d(framework::CQVTReleaseEnv::Create(8));
  EXPECT_EQ(f->GetSampleSize(), 4);
  EXPECT_EQ(d->GetSampleSize(), 8);
}

TEST(ReleaseEnv, FadesRunFromExactlyZeroToExactlyOne) {
  framework::CQVTReleaseEnvDouble env;
  env.Init(100);
  EXPECT_EQ(env.TableEntry(0), 0.0);
  EXPECT_EQ(env.TableEntry(99), 1.0);
  EXPECT_NEAR(env.TableEntry(33), (std::pow(10.0, 33.0 / 99.0) - 1.0) / 9.0, 1e-15);
  std::vector<double> up(100, 2.0), down(100, 2.0);
  env.FadeIn(up.data(), 0, 0, 100);
  env.FadeOut(down.data(), 0, 0, 100);
  EXPECT_EQ(up[0], 0.0);
  EXPECT_EQ(up[99], 2.0);
  EXPECT_EQ(down[0], 2.0);
  EXPECT_EQ(down[99], 0.0);
  EXPECT_EQ(up[40], down[59]);
  std::vector<double> past(10, 1.0);
  env.FadeIn(past.data(), 95, 0, 10);  // only the five entries the table has
  EXPECT_EQ(past[4], 1.0);
  EXPECT_EQ(past[5], 1.0);
  framework::CQVTReleaseEnvFloat f;
  f.Init(50);
  EXPECT_EQ(f.TableEntry(0), 0.0f);
  EXPECT_EQ(f.TableEntry(49), 1.0f);
}

TEST(ReleaseEnv, TailFollowsItsClosedFormAndEndsNearItsLength) {
  framework::CQVTReleaseEnvDouble env;
  env.Init(1000);
  const double c = std::exp(-1.0 / (1000 * 1.44));
  std::vector<double> buffer(1200, 0.0);
  env.ReleaseAdd(-0.5, buffer.data(), 0, 1200);
  for (int k : {1, 10, 300, 900})
    EXPECT_NEAR(buffer[static_cast<size_t>(k - 1)], -(2.0 * std::pow(c, k) - 1.0) * 0.5, 1e-12) << k;
  int last = 0;
  for (int i = 0; i < 1200; ++i)
    if (buffer[static_cast<size_t>(i)] != 0.0) last = i;
  EXPECT_NEAR(last, 998, 3);
  EXPECT_LT(buffer[0], 0.0);
}

TEST(ReleaseEnv, SmallValuesAddNothingAndTheRangeIsRespected) {
  framework::CQVTReleaseEnvFloat env;
  env.Init(64);
  std::vector<float> buffer(16, 0.0f);
  env.ReleaseAdd(0.0, buffer.data(), 0, 16);
  env.ReleaseAdd(3.0e-5, buffer.data(), 0, 16);
  EXPECT_EQ(buffer, std::vector<float>(16, 0.0f));
  env.ReleaseAdd(1.0, buffer.data(), 4, 8);
  EXPECT_EQ(buffer[3], 0.0f);
  EXPECT_GT(buffer[4], 0.0f);
  EXPECT_GT(buffer[11], 0.0f);
  EXPECT_EQ(buffer[12], 0.0f);
}

}  // namespace
