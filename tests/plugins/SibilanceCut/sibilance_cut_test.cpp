// The de-esser driven through the scripted host.
#include <cstring>

#include "PluginRig.h"
#include "ShelfResponse.h"
#include "SibilanceCut.h"

namespace {

using P = SibilanceCut::Param;

class SibilanceCutTest : public PluginRig {
 protected:
  void SetUp() override {
    PluginRig::SetUp();
    fx = StartInProcess<SibilanceCut>(&framework::CreateEffect<SibilanceCut>);
    ASSERT_NE(fx, nullptr);
  }
  // Output level relative to input of a steady sine, in dB.
  double GainDb(double hz, double db, size_t frames = 48000) {
    const std::vector<float> in = Sine(hz, std::pow(10.0, db / 20.0), frames, rate_);
    auto l = in, r = in;
    Run(l, r);
    return RmsDb(l, frames / 2) - RmsDb(in, frames / 2);
  }
  void Compress(double thresholdDb, double ratio) {
    host.SetParameter(P::kThreshold, static_cast<float>((thresholdDb + 100.0) / 100.0));
    host.SetParameter(P::kRatio, static_cast<float>((ratio - 1.0) / 63.0));
    host.SetParameter(P::kAutoThreshold, 0.0f);
    host.SetParameter(P::kRelease, 1.0f);  // 4 s: a sine holds the envelope at its peak
  }
  SibilanceCut* fx = nullptr;
};

TEST_F(SibilanceCutTest, ModuleDescribesItselfAndRoundTripsItsChunks) {
  TestHost module;
  ASSERT_TRUE(module.Load(QA_SIBILANCECUT_MODULE)) << module.loadError();
  EXPECT_EQ(module.effect()->uniqueID, vst2::FourCC('V', 'D', 'e', 'E'));
  EXPECT_EQ(module.effect()->numParams, 11);
  EXPECT_EQ(module.DispatchText(effGetEffectName), "Comp2");
  EXPECT_EQ(module.Dispatch(effCanDo, 0, 0, const_cast<char*>("bypass")), 0);
  module.Dispatch(effOpen);
  module.Dispatch(effSetProgram, 0, 5);
  for (int32_t i = 0; i < 11; ++i) module.SetParameter(i, static_cast<float>(i) / 13.0f);
  const std::vector<uint8_t> bank = module.GetChunk(false), program = module.GetChunk(true);
  ASSERT_EQ(bank.size(), 2304u);
  ASSERT_EQ(program.size(), 72u);
  host.SetChunk(bank, false);
  EXPECT_EQ(host.Dispatch(effGetProgram), 5);
  EXPECT_EQ(host.GetChunk(false), bank);
  host.Dispatch(effSetProgram, 0, 1);
  host.SetChunk(program, true);
  EXPECT_EQ(host.GetChunk(true), program);
}

TEST_F(SibilanceCutTest, DisplaysLevelsAtSixDecibelsPerDoubling) {
  struct Case {
    int32_t index;
    float value;
    const char* text;
  } cases[] = {{P::kOutput, 0.0f, "-59.8"}, {P::kOutput, 1.0f, "19.9"},  {P::kInput, 0.0f, "-59.8"},
               {P::kInput, 1.0f, "0.0"},     {P::kRelease, 0.0f, "0.01"}, {P::kLowFreq, 0.11111111f, "4000.0"},
               {P::kSideChain, 0.5f, "OFF"}, {P::kOnOff, 1.0f, "ON"}};
  EXPECT_EQ(Display(P::kOutput), "0.0");
  for (const Case& c : cases) {
    host.SetParameter(c.index, c.value);
    EXPECT_EQ(Display(c.index), c.text) << c.index;
  }
}

TEST_F(SibilanceCutTest, SideChainModeReducesSibilanceAndLeavesALowToneAlone) {
  Compress(-40, 4);
  // a low tone is far more than 12 dB above its band content: untouched
  EXPECT_NEAR(GainDb(200, -6), 0.0, 0.01);
  // what the detector hears: the listen switch sends the band signal out
  fx->SetListen(true);
  const double bandDb = GainDb(6000, -10) - 10;
  EXPECT_EQ(fx->GetGainMeter(), 1.0f);
  fx->SetListen(false);
  const double expected = (1.0 / 4.0 - 1.0) * (bandDb + 40.0);
  EXPECT_NEAR(GainDb(6000, -10), expected, 0.1);
  EXPECT_NEAR(20 * std::log10(fx->GetGainMeter()), expected, 0.2);
}

TEST_F(SibilanceCutTest, SplitModeCompressesOnlyTheBandPart) {
  host.SetParameter(P::kSideChain, 0.0f);
  Compress(-40, 64);
  const double f = 5500, db = -6;
  const auto low = ShelfResponse(true, 4000, f, rate_), band = ShelfResponse(false, 4000, f, rate_) * ShelfResponse(true, 8000, f, rate_),
             high = ShelfResponse(false, 8000, f, rate_);
  const double over = db + 20 * std::log10(std::abs(band)) + 40.0;
  const double g = std::pow(10.0, (1.0 / 64.0 - 1.0) * over / 20.0);
  EXPECT_NEAR(GainDb(f, db), 20 * std::log10(std::abs(low + g * band + high) * 2.0 / 3.0), 0.1);
  // the meter shows a third of a gain below 0.95 in this mode
  EXPECT_NEAR(fx->GetGainMeter(), g / 3.0, 0.01);
}

TEST_F(SibilanceCutTest, GainMeterNeverReadsTheDisabledSentinel) {
  // before any block and while the compressor is disabled it reports -40
  EXPECT_EQ(fx->GetGainMeter(), 1.0f);
  host.SetParameter(P::kOnOff, 0.5f);  // runs, with the compressor disabled
  std::vector<float> l = Sine(6000, 0.9, 512, rate_), r = l;
  const std::vector<float> in = l;
  host.Process(l, r);
  EXPECT_EQ(fx->GetGainMeter(), 1.0f);
  for (size_t i = 0; i < in.size(); ++i) ASSERT_NEAR(l[i], in[i], 1e-6) << i;  // disabled passes it through
}

TEST_F(SibilanceCutTest, OffAppliesOnlyTheInputFactorInItsOwnBuffers) {
  host.SetParameter(P::kOnOff, 0.0f);
  host.SetParameter(P::kInput, 0.25f);
  host.SetParameter(P::kOutput, 1.0f);
  std::vector<float> inL = Sine(6000, 0.8, 700, rate_), inR = Sine(300, 0.5, 700, rate_);
  const std::vector<float> keepL = inL;
  std::vector<float> outL(700), outR(700);
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};
  host.effect()->processReplacing(host.effect(), in, out, 700);  // longer than the 512 set
  EXPECT_EQ(inL, keepL);
  for (size_t i = 0; i < 700; ++i) ASSERT_EQ(outL[i], keepL[i] * 0.25f) << i;
  const SibilanceCut::Peaks p = fx->GetPeaks();
  EXPECT_EQ(p.outL, p.inL);
}

}  // namespace
