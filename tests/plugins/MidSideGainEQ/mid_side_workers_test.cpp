// The equaliser's bands on its worker threads against the same effect on the
// caller's thread: the same output to the bit for every call length, through
// filter changes, cross-fades, switches and a new block size; and threads
// that all end with the effect.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "AMidSideGainEQ.h"
#include "TestHost.h"
#include "ThreadCount.h"

namespace {

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<AMidSideGainEQ>(host); }

AMidSideGainEQ& Effect(TestHost& host) {
  return *static_cast<AMidSideGainEQ*>(static_cast<AudioEffect*>(host.effect()->object));
}

void Open(TestHost& host, int32_t block) {
  ASSERT_TRUE(host.Create(&Entry));
  host.Dispatch(effOpen);
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  host.Dispatch(effSetBlockSize, 0, block);
  host.Resume();
}

using test_threads::SettledThreadCount;
using test_threads::ThreadCount;

TEST(MidSideWorkers, OutputIsTheCallersThreadsToTheBit) {
  TestHost single, threaded;
  Open(single, 512);
  Open(threaded, 512);
  ASSERT_TRUE(Effect(threaded).RunBandsOnWorkers(true));
  ASSERT_TRUE(Effect(threaded).bandsOnWorkers());
  ASSERT_FALSE(Effect(single).bandsOnWorkers());

  struct Step {
    int32_t param;  // -1: none; -2: block size `value` x 1000
    float value;
    size_t call;
  };
  // Calls of 1 give the first halves nothing; 700 is longer than the block;
  // Lo changes cross-fade, Mid changes redesign every time, switches fade.
  const Step steps[] = {{3, 1.0f, 512},  {11, 1.0f, 1},    {4, 0.8f, 3},     {6, 0.2f, 255},   {8, 0.7f, 256},
                        {12, 0.3f, 257}, {14, 0.9f, 100},  {16, 0.1f, 700},  {5, 1.0f, 64},    {7, 0.0f, 2},
                        {9, 1.0f, 511},  {-1, 0.0f, 1},    {11, 0.0f, 129},  {13, 0.0f, 512},  {-2, 0.3f, 300},
                        {4, 0.5f, 299},  {11, 1.0f, 301},  {15, 1.0f, 17},   {0, 0.0f, 300},   {0, 1.0f, 150}};
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-0.5f, 0.5f);
  for (const Step& step : steps) {
    for (TestHost* h : {&single, &threaded}) {
      if (step.param == -2) {
        h->Suspend();
        h->Dispatch(effSetBlockSize, 0, static_cast<intptr_t>(step.value * 1000));
        h->Resume();
      } else if (step.param >= 0) {
        h->SetParameter(step.param, step.value);
      }
    }
    // Enough calls after each change for fades and the Lo delay to pass.
    for (int repeat = 0; repeat < 12; ++repeat) {
      std::vector<float> l(step.call), r(step.call);
      for (size_t i = 0; i < step.call; ++i) {
        l[i] = u(rng);
        r[i] = u(rng);
      }
      std::vector<float> l2 = l, r2 = r;
      single.Process(l, r);
      threaded.Process(l2, r2);
      ASSERT_EQ(std::memcmp(l.data(), l2.data(), sizeof(float) * l.size()), 0)
          << "left, param " << step.param << ", call " << step.call;
      ASSERT_EQ(std::memcmp(r.data(), r2.data(), sizeof(float) * r.size()), 0)
          << "right, param " << step.param << ", call " << step.call;
    }
  }
  EXPECT_TRUE(Effect(threaded).bandsOnWorkers());
}

TEST(MidSideWorkers, ThreadsEndWhenStoppedAndWithTheEffect) {
  const int before = ThreadCount();
  for (int round = 0; round < 6; ++round) {
    TestHost host;
    Open(host, 256);
    host.SetParameter(3, 1.0f);
    ASSERT_TRUE(Effect(host).RunBandsOnWorkers(true));
    EXPECT_EQ(ThreadCount(), before + 10);
    std::vector<float> l(256, 0.25f), r(256, -0.25f);
    host.Process(l, r);
    if (round % 2 == 1) {
      // Back on the caller's thread, then on fresh workers again.
      ASSERT_TRUE(Effect(host).RunBandsOnWorkers(false));
      EXPECT_EQ(SettledThreadCount(before), before);
      host.Process(l, r);
      ASSERT_TRUE(Effect(host).RunBandsOnWorkers(true));
      host.Process(l, r);
    }
    host.Unload();
    EXPECT_EQ(SettledThreadCount(before), before) << "round " << round;
  }
}

}  // namespace
