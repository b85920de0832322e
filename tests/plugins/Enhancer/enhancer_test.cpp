// The enhancer module driven through the scripted host.
#include <complex>

#include "PluginRig.h"

namespace {

enum { kOnOff = 0, kOutput, kInput, kFrequency, kLowBoost, kDepth, kMix };

class EnhancerModule : public PluginRig {
 protected:
  void SetUp() override {
    PluginRig::SetUp();
    ASSERT_TRUE(Start(QA_ENHANCER_MODULE)) << host.loadError();
  }
  std::vector<float> Impulse(size_t n = 16) {
    std::vector<float> l(n, 0.0f);
    l[0] = 1.0f;
    auto r = l;
    host.Process(l, r);
    return l;
  }
  // Magnitude of x at hz over its second half.
  double ToneAt(const std::vector<float>& x, double hz) {
    std::complex<double> s = 0;
    const size_t from = x.size() / 2;
    for (size_t i = from; i < x.size(); ++i) s += static_cast<double>(x[i]) * std::polar(1.0, -2 * M_PI * hz * i / rate_);
    return 2.0 * std::abs(s) / static_cast<double>(x.size() - from);
  }
};

TEST_F(EnhancerModule, ImpulseIsTheDelayedLaplacianAtEachDepth) {
  host.SetParameter(kMix, 1.0f);
  struct Case {
    float depth;
    float side, centre;
  } cases[] = {{0.0f, -0.5f, 2.0f}, {1.0f, -5.0f, 11.0f}};
  for (const Case& c : cases) {
    host.SetParameter(kDepth, c.depth);
    host.Dispatch(effStartProcess);  // a clean state for each impulse
    const std::vector<float> y = Impulse();
    // two samples late, the wet delay is not reported
    EXPECT_EQ(host.effect()->initialDelay, 0);
    EXPECT_NEAR(y[1], c.side, 2e-4);
    EXPECT_NEAR(y[2], c.centre, 2e-4);
    EXPECT_NEAR(y[3], c.side, 2e-4);
    for (size_t i : {0u, 4u, 5u, 10u}) EXPECT_NEAR(y[i], 0.0f, 1e-4) << i;
  }
}

TEST_F(EnhancerModule, SteadyLevelsAtZeroAndHalfTheSampleRate) {
  struct Case {
    float lowBoost, mix;
    bool nyquist;
    double gain;
  } cases[] = {
      {0.0f, 0.3f, false, 1.0},                      // DC passes at any mix
      {1.0f, 1.0f, false, 1.0 + 2.9810717},           // +12 dB low boost, all wet
      {1.0f, 0.5f, false, 1.0 + 2.9810717 * 0.5},     // half of it
      {0.0f, 1.0f, true, 3.0},                        // +9.5 dB at half the rate with Depth 1
  };
  for (const Case& c : cases) {
    host.SetParameter(kLowBoost, c.lowBoost);
    host.SetParameter(kMix, c.mix);
    std::vector<float> l(9600);
    for (size_t i = 0; i < l.size(); ++i) l[i] = c.nyquist ? (i % 2 == 0 ? 0.1f : -0.1f) : 0.1f;
    auto r = l;
    Run(l, r);
    EXPECT_NEAR(std::fabs(l.back()) / 0.1, c.gain, 1e-3) << c.lowBoost << " " << c.mix << " " << c.nyquist;
  }
}

TEST_F(EnhancerModule, AddsNoHarmonics) {
  host.SetParameter(kDepth, 1.0f);
  host.SetParameter(kLowBoost, 1.0f);
  host.SetParameter(kMix, 0.7f);
  std::vector<float> l = Sine(1000, 0.3, 48000, rate_), r = l;
  Run(l, r);
  const double fundamental = ToneAt(l, 1000);
  EXPECT_GT(fundamental, 0.3);
  for (double h : {2000.0, 3000.0, 5000.0}) EXPECT_LT(ToneAt(l, h), fundamental * 1e-5) << h;
}

TEST_F(EnhancerModule, DryMixIsTheGainedInputUndelayedWithTheLevelOddity) {
  host.SetParameter(kMix, 0.0f);
  // a gain of 0.5 is shown as -6.0 dB and applied as 10^(-6/20)
  host.SetParameter(kOutput, static_cast<float>((0.5 - 0.001) / 1.999));
  EXPECT_EQ(Display(kOutput), "-6.0");
  std::vector<float> l = Sine(440, 0.5, 512, rate_), r = l;
  const std::vector<float> in = l;
  host.Process(l, r);
  for (size_t i = 0; i < in.size(); ++i) ASSERT_NEAR(l[i], in[i] * 0.5011872, 2e-6) << i;
}

TEST_F(EnhancerModule, OffAtAnyValueBelowOnePassesExactly) {
  host.SetParameter(kDepth, 1.0f);
  host.SetParameter(kMix, 1.0f);
  host.SetParameter(kOnOff, 0.7f);
  EXPECT_EQ(Display(kOnOff), "OFF");
  std::vector<float> l = Sine(5000, 0.9, 512, rate_), r = Sine(50, 0.9, 512, rate_);
  const std::vector<float> inL = l, inR = r;
  host.Process(l, r);
  EXPECT_EQ(l, inL);
  EXPECT_EQ(r, inR);
}

TEST_F(EnhancerModule, DisplaysAndChunks) {
  struct Case {
    int32_t index;
    float value;
    const char* text;
  } cases[] = {{kOutput, 0.0f, "-59.8"}, {kOutput, 1.0f, "6.0"}, {kInput, 1.0f, "0.0"},
               {kDepth, 0.0f, "1.00"},   {kMix, 0.5f, "50.0"},  {kFrequency, 1.0f, "2000.0"}};
  EXPECT_EQ(Display(kOutput), "0.0");
  for (const Case& c : cases) {
    host.SetParameter(c.index, c.value);
    EXPECT_EQ(Display(c.index), c.text) << c.index;
  }
  host.Dispatch(effSetProgram, 0, 4);
  const std::vector<uint8_t> bank = host.GetChunk(false), program = host.GetChunk(true);
  ASSERT_EQ(bank.size(), 1792u);
  ASSERT_EQ(program.size(), 56u);
  TestHost other;
  ASSERT_TRUE(other.Load(QA_ENHANCER_MODULE));
  other.Dispatch(effOpen);
  other.SetChunk(bank, false);
  EXPECT_EQ(other.Dispatch(effGetProgram), 4);
  EXPECT_EQ(other.GetChunk(false), bank);
  EXPECT_EQ(other.Dispatch(effCanDo, 0, 0, const_cast<char*>("bypass")), 0);
}

TEST_F(EnhancerModule, ResetsClearTheFiltersAndResumeKeepsThem) {
  host.SetParameter(kMix, 1.0f);
  const std::vector<float> fresh = Impulse(4);
  std::vector<float> silence(4, 0.0f), r = silence;
  // mid-response, resume keeps the tail
  Impulse(2);
  host.Resume();
  host.Process(silence, r);
  EXPECT_NE(silence[0], 0.0f);
  for (int32_t reset : {0, 1, 2}) {
    Impulse(2);
    if (reset == 0) host.Dispatch(effStartProcess);
    if (reset == 1) host.Dispatch(effSetSampleRate, 0, 0, nullptr, rate_);
    if (reset == 2) host.Dispatch(effSetBlockSize, 0, 256);
    EXPECT_EQ(Impulse(4), fresh) << reset;
  }
}

}  // namespace
