// The four-band compressor module driven through the scripted host.
#include <cstring>

#include "PluginRig.h"
#include "ShelfResponse.h"

namespace {

constexpr int32_t kBandParam(int32_t band, int32_t k) { return 6 + 6 * band + k; }
enum { kOn = 0, kThreshold, kRatio, kAttack, kRelease, kBandOut };

// The four bands' responses at f with the default crossovers.
struct Bands {
  std::complex<double> h[4];
};
Bands BandResponses(double f, double rate) {
  const double x[3] = {200, 1000, 4000};
  return {{ShelfResponse(true, x[0], f, rate), ShelfResponse(false, x[0], f, rate) * ShelfResponse(true, x[1], f, rate),
           ShelfResponse(false, x[1], f, rate) * ShelfResponse(true, x[2], f, rate),
           ShelfResponse(false, x[2], f, rate)}};
}

class MultiDynModule : public PluginRig {
 protected:
  void SetUp() override {
    PluginRig::SetUp();
    ASSERT_TRUE(Start(QA_MULTIDYN_MODULE)) << host.loadError();
  }
  // Steady gain in dB of a sine at f through both channels.
  double SineGainDb(double f, double amplitude) {
    const std::vector<float> in = Sine(f, amplitude, 48000, rate_);
    auto l = in, r = in;
    Run(l, r);
    return RmsDb(l, 24000) - RmsDb(in, 24000);
  }
};

TEST_F(MultiDynModule, DescribesItselfAndPlacesBandValuesByKind) {
  AEffect* e = host.effect();
  EXPECT_EQ(e->uniqueID, vst2::FourCC('V', 'x', 'M', 'C'));
  EXPECT_EQ(e->numParams, 30);
  EXPECT_EQ(e->numPrograms, 32);
  EXPECT_EQ(host.DispatchText(effGetEffectName), "MultiDyn");
  EXPECT_EQ(host.DispatchText(effGetParamName, kBandParam(2, kRelease)), "ReleaseTime3");
  EXPECT_EQ(host.DispatchText(effGetParamLabel, kBandParam(2, kRelease)), "sec");
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, const_cast<char*>("bypass")), 0);
  // band b's value k sits at float 6 + 4k + b of the 148-byte record
  host.SetParameter(kBandParam(1, kThreshold), 0.25f);
  host.SetParameter(kBandParam(3, kBandOut), 0.75f);
  const std::vector<uint8_t> program = host.GetChunk(true);
  ASSERT_EQ(program.size(), 148u);
  float at = 0;
  std::memcpy(&at, program.data() + 4 * (6 + 4 * 1 + 1), 4);
  EXPECT_EQ(at, 0.25f);
  std::memcpy(&at, program.data() + 4 * (6 + 4 * 5 + 3), 4);
  EXPECT_EQ(at, 0.75f);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(program.data()) + 120), "Empty");
}

TEST_F(MultiDynModule, BankAndProgramChunksRoundTripByteForByte) {
  host.Dispatch(effSetProgram, 0, 7);
  for (int32_t i = 0; i < 30; ++i) host.SetParameter(i, static_cast<float>(i) / 31.0f);
  char name[] = "Seven";
  host.Dispatch(effSetProgramName, 0, 0, name);
  const std::vector<uint8_t> bank = host.GetChunk(false);
  ASSERT_EQ(bank.size(), 4736u);

  TestHost other;
  ASSERT_TRUE(other.Load(QA_MULTIDYN_MODULE));
  other.Dispatch(effOpen);
  other.SetChunk(bank, false);
  EXPECT_EQ(other.Dispatch(effGetProgram), 7);
  EXPECT_EQ(other.GetChunk(false), bank);
  EXPECT_EQ(other.GetParameter(13), 13.0f / 31.0f);
  const std::vector<uint8_t> program = host.GetChunk(true);
  other.Dispatch(effSetProgram, 0, 2);
  other.SetChunk(program, true);
  EXPECT_EQ(other.GetChunk(true), program);
  // other sizes are refused and change nothing
  std::vector<uint8_t> shorter(bank.begin(), bank.end() - 1);
  other.SetChunk(shorter, false);
  EXPECT_EQ(other.Dispatch(effGetProgram), 2);
}

TEST_F(MultiDynModule, DisplaysLevelsAsSixDecibelsPerDoubling) {
  struct Case {
    int32_t index;
    float value;
    const char* text;
  } cases[] = {
      {1, 0.49975f, "0.0"},  // never "-0.0"
      {1, 1.0f, "6.0"},
      {1, 0.0f, "-59.8"},
      {2, 0.0f, "-59.8"},
      {2, 1.0f, "0.0"},
      {3, 0.009009f, "200.0"},
      {kBandParam(0, kRelease), 0.0f, "0.01"},
      {kBandParam(0, kRatio), 1.0f, "64.0"},
      {kBandParam(3, kBandOut), 0.0f, "-15.0"},
      {kBandParam(1, kOn), 0.5f, "OFF"},
      {0, 1.0f, "ON"},
  };
  for (const Case& c : cases) {
    host.SetParameter(c.index, c.value);
    EXPECT_EQ(Display(c.index), c.text) << c.index << " at " << c.value;
  }
}

TEST_F(MultiDynModule, BandsSumAsTheirShelvesWhenNoneCompresses) {
  // Shelves of -12 dB overlap rather than split: the recombined response
  // ripples by about 1.6 dB between 300 Hz and 2 kHz.
  for (double f : {50.0, 300.0, 2000.0, 9000.0}) {
    const Bands b = BandResponses(f, rate_);
    const double expected = 20 * std::log10(std::abs(b.h[0] + b.h[1] + b.h[2] + b.h[3]) * 2.0 / 3.0);
    EXPECT_NEAR(SineGainDb(f, 0.1), expected, 0.1) << f << " Hz";
  }
}

TEST_F(MultiDynModule, CompressesOnlyTheBandThatIsSetUp) {
  // band 4: threshold -40 dB, ratio 4, longest release so a sine holds the envelope at its peak
  host.SetParameter(kBandParam(3, kThreshold), 0.6f);
  host.SetParameter(kBandParam(3, kRatio), 3.0f / 63.0f);
  host.SetParameter(kBandParam(3, kRelease), 1.0f);
  const double f = 10000, a = 0.5;
  const Bands b = BandResponses(f, rate_);
  const double over = 20 * std::log10(a * std::abs(b.h[3])) + 40.0;
  const double g = std::pow(10.0, (1.0 / 4.0 - 1.0) * over / 20.0);
  const double expected = 20 * std::log10(std::abs(b.h[0] + b.h[1] + b.h[2] + g * b.h[3]) * 2.0 / 3.0);
  EXPECT_NEAR(SineGainDb(f, a), expected, 0.1);
  // switched off, the band keeps its place in the sum uncompressed
  host.SetParameter(kBandParam(3, kOn), 0.0f);
  EXPECT_NEAR(SineGainDb(f, a), 20 * std::log10(std::abs(b.h[0] + b.h[1] + b.h[2] + b.h[3]) * 2.0 / 3.0), 0.1);
}

TEST_F(MultiDynModule, OffPassesTheInputTimesTheInputValueAndLeavesTheHostBuffers) {
  host.SetParameter(0, 0.0f);
  host.SetParameter(2, 0.5f);  // the factor is the normalised value, not 0.001 + 0.999 x 0.5
  std::vector<float> inL = Sine(440, 0.8, 512, rate_), inR = Sine(220, 0.4, 512, rate_);
  const std::vector<float> keepL = inL, keepR = inR;
  std::vector<float> outL(512), outR(512);
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};
  host.effect()->processReplacing(host.effect(), in, out, 512);
  EXPECT_EQ(inL, keepL);
  EXPECT_EQ(inR, keepR);
  for (size_t i = 0; i < 512; ++i) {
    ASSERT_EQ(outL[i], keepL[i] * 0.5f) << i;
    ASSERT_EQ(outR[i], keepR[i] * 0.5f) << i;
  }
}

TEST_F(MultiDynModule, ABlockLongerThanTheSetSizeMatchesTheSameAudioInSetSizedBlocks) {
  host.SetParameter(kBandParam(0, kThreshold), 0.7f);
  host.SetParameter(kBandParam(0, kRatio), 0.2f);
  host.Dispatch(effSetBlockSize, 0, 64);
  TestHost other;
  ASSERT_TRUE(other.Load(QA_MULTIDYN_MODULE));
  other.Dispatch(effOpen);
  other.Dispatch(effSetSampleRate, 0, 0, nullptr, rate_);
  other.Dispatch(effSetBlockSize, 0, 64);
  other.Resume();
  other.SetParameter(kBandParam(0, kThreshold), 0.7f);
  other.SetParameter(kBandParam(0, kRatio), 0.2f);
  std::vector<float> l = Sine(100, 0.9, 1000, rate_), r = Sine(150, 0.9, 1000, rate_);
  std::vector<float> l2 = l, r2 = r;
  host.Process(l, r);  // one call of 1000 frames
  for (size_t at = 0; at < 1000; at += 64) {
    const size_t n = std::min<size_t>(64, 1000 - at);
    std::vector<float> a(l2.begin() + at, l2.begin() + at + n), b(r2.begin() + at, r2.begin() + at + n);
    other.Process(a, b);
    std::copy(a.begin(), a.end(), l2.begin() + at);
    std::copy(b.begin(), b.end(), r2.begin() + at);
  }
  EXPECT_EQ(l, l2);
  EXPECT_EQ(r, r2);
}

}  // namespace
