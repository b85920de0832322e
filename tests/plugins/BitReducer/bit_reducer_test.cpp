// The bit reducer module driven through the scripted host.
#include <cstring>
#include <set>

#include "PluginRig.h"

namespace {

enum { kOnOff = 0, kOutput, kInput, kSampleDivide, kBitWidth, kMode, kMono };

float DivideValue(int32_t divide) { return (static_cast<float>(divide) - 1.0f + 0.5f) / 63.0f; }
float BitsValue(int32_t bits) { return (static_cast<float>(bits) - 4.0f + 0.5f) / 20.0f; }

class BitReducerModule : public PluginRig {
 protected:
  void SetUp() override {
    PluginRig::SetUp();
    ASSERT_TRUE(Start(QA_BITREDUCER_MODULE)) << host.loadError();
  }
  // Runs x (both channels) after a fresh reset and returns the left output.
  std::vector<float> Through(std::vector<float> x) {
    host.Dispatch(effStartProcess);
    auto r = x;
    Run(x, r);
    return x;
  }
};

TEST_F(BitReducerModule, ReportsItsDelayAndPlacesModeAfterMono) {
  EXPECT_EQ(host.effect()->initialDelay, 64);
  EXPECT_EQ(host.effect()->uniqueID, vst2::FourCC('V', 'x', 'B', 'c'));
  EXPECT_EQ(host.DispatchText(effGetEffectName), "BitReducer");
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, const_cast<char*>("bypass")), 0);
  host.Dispatch(effSetProgram, 0, 6);
  host.SetParameter(kMode, 1.0f);
  host.SetParameter(kMono, 0.25f);
  const std::vector<uint8_t> program = host.GetChunk(true), bank = host.GetChunk(false);
  ASSERT_EQ(program.size(), 56u);
  ASSERT_EQ(bank.size(), 1792u);
  float mono = 0, mode = 0;
  std::memcpy(&mono, program.data() + 20, 4);
  std::memcpy(&mode, program.data() + 24, 4);
  EXPECT_EQ(mono, 0.25f);
  EXPECT_EQ(mode, 1.0f);
  TestHost other;
  ASSERT_TRUE(other.Load(QA_BITREDUCER_MODULE));
  other.Dispatch(effOpen);
  other.SetChunk(bank, false);
  EXPECT_EQ(other.Dispatch(effGetProgram), 6);
  EXPECT_EQ(other.GetParameter(kMode), 1.0f);
  EXPECT_EQ(other.GetChunk(false), bank);
}

TEST_F(BitReducerModule, OutputHasExactlyTheSetNumberOfLevels) {
  for (int32_t bits : {4, 8, 12}) {
    host.SetParameter(kBitWidth, BitsValue(bits));
    std::vector<float> ramp(64 + 20001);
    for (size_t i = 0; i < 20001; ++i) ramp[i] = static_cast<float>(-1.0 + 2.0 * static_cast<double>(i) / 20000.0);
    const std::vector<float> y = Through(ramp);
    const double scale = std::ldexp(1.0, bits - 1);
    std::set<float> levels(y.begin() + 64, y.end());
    EXPECT_EQ(levels.size(), static_cast<size_t>(2 * scale + 1)) << bits;
    for (float v : levels) EXPECT_EQ(std::fmod(v * scale, 1.0), 0.0) << bits << " " << v;
  }
}

TEST_F(BitReducerModule, HoldAndRampAcrossEachPeriod) {
  host.SetParameter(kBitWidth, 1.0f);
  host.SetParameter(kSampleDivide, DivideValue(4));
  std::vector<float> ramp(64 + 12);
  for (size_t i = 0; i < 64; ++i) ramp[i] = 0.125f * static_cast<float>(i);
  struct Case {
    float mode;
    std::vector<float> expected;
  } cases[] = {
      {0.0f, {0, 0, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f}},
      {1.0f, {0, 0.09375f, 0.1875f, 0.28125f, 0.5f, 0.59375f, 0.6875f, 0.78125f, 1.0f, 1.09375f, 1.1875f, 1.28125f}},
      {0.7f, {0, 0, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f}},  // in between counts as off
  };
  for (const Case& c : cases) {
    host.SetParameter(kMode, c.mode);
    EXPECT_EQ(Display(kMode), c.mode == 1.0f ? "1" : "0");
    const std::vector<float> y = Through(ramp);
    for (size_t i = 0; i < 64; ++i) ASSERT_EQ(y[i], 0.0f) << i;  // the line fills first
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(y[64 + i], c.expected[i], 1e-6) << c.mode << " " << i;
  }
}

TEST_F(BitReducerModule, MonoSumsAndOffPassesWithoutDelay) {
  host.SetParameter(kMono, 1.0f);
  std::vector<float> l(200, 0.5f), r(200, -0.25f);
  host.Dispatch(effStartProcess);
  host.Process(l, r);
  EXPECT_EQ(l, r);
  EXPECT_FLOAT_EQ(l[150], 0.125f);
  host.SetParameter(kOnOff, 0.7f);
  EXPECT_EQ(Display(kOnOff), "OFF");
  host.Dispatch(effStartProcess);
  std::vector<float> a = Sine(1000, 0.7, 128, rate_), b = Sine(90, 0.2, 128, rate_);
  const std::vector<float> inA = a, inB = b;
  host.Process(a, b);
  EXPECT_EQ(a, inA);
  EXPECT_EQ(b, inB);
}

TEST_F(BitReducerModule, SamplesFarBeyondFullScaleAreLimitedNotWrapped) {
  host.SetParameter(kBitWidth, 1.0f);  // 24 bits: 1e12 x 2^23 is far past 32 bits
  std::vector<float> x(140, 1e12f);
  x[10] = -1e12f;
  x[11] = std::nanf("");
  const std::vector<float> y = Through(x);
  EXPECT_FLOAT_EQ(y[64], static_cast<float>(2147483647.0 / 8388608.0));
  EXPECT_FLOAT_EQ(y[74], -256.0f);
  EXPECT_EQ(y[75], 0.0f);
}

TEST_F(BitReducerModule, DisplaysWholeValuesAndLevels) {
  struct Case {
    int32_t index;
    float value;
    const char* text;
  } cases[] = {{kSampleDivide, 0.5f, "32"}, {kBitWidth, 0.6f, "16"}, {kOutput, 0.0f, "-59.8"},
               {kOutput, 1.0f, "6.0"},      {kInput, 1.0f, "0.0"},  {kMono, 0.7f, "0"}, {kMono, 1.0f, "1"}};
  EXPECT_EQ(Display(kOutput), "0.0");
  for (const Case& c : cases) {
    host.SetParameter(c.index, c.value);
    EXPECT_EQ(Display(c.index), c.text) << c.index;
  }
}

}  // namespace

namespace {

TEST_F(BitReducerModule, OneLongCallMatchesManyShortOnes) {
  TestHost other;
  ASSERT_TRUE(other.Load(QA_BITREDUCER_MODULE));
  other.Dispatch(effOpen);
  other.Resume();
  for (TestHost* h : {&host, &other}) {
    h->SetParameter(kMode, 1.0f);
    h->SetParameter(kSampleDivide, DivideValue(5));
    h->SetParameter(kBitWidth, BitsValue(10));
    h->Dispatch(effStartProcess);
  }
  std::vector<float> l = Sine(300, 0.9, 3001, rate_), r = Sine(170, 0.6, 3001, rate_);
  std::vector<float> l2 = l, r2 = r;
  host.Process(l, r);
  for (size_t at = 0; at < l2.size(); at += 7) {
    const size_t n = std::min<size_t>(7, l2.size() - at);
    std::vector<float> a(l2.begin() + at, l2.begin() + at + n), b(r2.begin() + at, r2.begin() + at + n);
    other.Process(a, b);
    std::copy(a.begin(), a.end(), l2.begin() + at);
    std::copy(b.begin(), b.end(), r2.begin() + at);
  }
  EXPECT_EQ(l, l2);
  EXPECT_EQ(r, r2);
}

}  // namespace
