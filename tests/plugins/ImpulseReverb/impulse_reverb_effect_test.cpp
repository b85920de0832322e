// The effect through the VST 2 dispatcher: identity, parameter texts and
// couplings, impulse changes and their ranges, the audio path.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ImpulseReverbFixture.h"

namespace {

using namespace impulsereverb;
using ImpulseReverbEffect = ImpulseReverbFixture;

std::vector<float> Noise(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(-0.5f, 0.5f);
  std::vector<float> v(n);
  for (float& x : v) x = u(rng);
  return v;
}

TEST_F(ImpulseReverbEffect, DescribesItselfToTheHost) {
  ASSERT_NE(Open(), nullptr) << host.loadError();
  AEffect* e = host.effect();
  EXPECT_EQ(e->uniqueID, vst2::FourCC('V', 'R', 'R', 'v'));
  EXPECT_EQ(e->numPrograms, 32);
  EXPECT_EQ(e->numParams, 29);
  EXPECT_EQ(e->numInputs, 2);
  EXPECT_EQ(e->numOutputs, 2);
  EXPECT_EQ(e->initialDelay, 0);
  EXPECT_EQ(e->flags & (effFlagsCanReplacing | effFlagsCanDoubleReplacing | effFlagsProgramChunks | effFlagsCanMono),
            effFlagsCanReplacing | effFlagsCanDoubleReplacing | effFlagsProgramChunks | effFlagsCanMono);
  EXPECT_EQ(host.DispatchText(effGetEffectName), "ImpulseReverb");
  EXPECT_EQ(host.DispatchText(effGetProductString), "ImpulseReverb");
  EXPECT_EQ(host.DispatchText(effGetVendorString), "Brannox");
  EXPECT_EQ(host.Dispatch(effGetVendorVersion), 1000);
  EXPECT_EQ(host.Dispatch(effGetPlugCategory), kPlugCategEffect);
  EXPECT_EQ(host.DispatchText(effGetParamName, 1), "Output Leve");
  EXPECT_EQ(host.DispatchText(effGetParamName, 2), "Iutput Leve");
  EXPECT_EQ(host.DispatchText(effGetParamName, 28), "CPU LOAD");
  EXPECT_EQ(host.DispatchText(effGetParamLabel, 8), "ms");
  EXPECT_EQ(host.DispatchText(effGetParamName, 29), "");
  char timeInfo[] = "receiveVstTimeInfo", bypass[] = "bypass";
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, timeInfo), -1);
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, bypass), 0);
  for (int32_t i : {3, 4, 5, 6, 28}) EXPECT_EQ(host.Dispatch(effCanBeAutomated, i), 0) << i;
  for (int32_t i : {0, 1, 7, 8, 27}) EXPECT_EQ(host.Dispatch(effCanBeAutomated, i), 1) << i;
}

TEST_F(ImpulseReverbEffect, FreshInstanceHasTheDefaultsAndTheFirstImpulsesLength) {
  ASSERT_NE(Open(), nullptr);
  char name[64];
  for (int32_t p = 0; p < 32; ++p) {
    ASSERT_EQ(host.Dispatch(effGetProgramNameIndexed, p, 0, name), 1);
    EXPECT_STREQ(name, "Empty");
  }
  EXPECT_EQ(host.Dispatch(effGetProgramNameIndexed, 32, 0, name), 0);
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, 0), "ON");
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, 7), "100.0");
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, 3), "Hall 1");
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, 5), "2.00");  // the 2000 ms impulse
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, 6), "1.00");
  EXPECT_EQ(host.DispatchText(effGetParamLabel, 6), "%");
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, 28), "Lo");
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, 25), "L-SH");
  host.SetParameter(9, 1.0f);
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, 9), "1");  // band switches have no list
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  EXPECT_EQ(host.Dispatch(effGetTailSize), 96002);  // 2.00005 s x 48000
}

TEST_F(ImpulseReverbEffect, LevelsAndGainRecordsAreCoupledAtSixDbPerDoubling) {
  AImpulseReverb* e = Open();
  ASSERT_NE(e, nullptr);
  host.SetParameter(kOutputLevel, 0.5f);
  EXPECT_EQ(e->Record(kOutputLevel).GetIntValue(), -237);
  EXPECT_EQ(e->Record(kOutputGainId).GetIntValue(), 64);
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, 1), "-23.7");
  // the editor's fader at gain 2.000: +6.0 dB reported to the host
  host.ClearCalls();
  e->SetParameterFromEditor(kOutputGainId, e->Record(kOutputGainId).Normalize(2000), 1);
  EXPECT_EQ(e->Record(kOutputLevel).GetIntValue(), 60);
  const auto automate = host.CallsOf(audioMasterAutomate);
  ASSERT_EQ(automate.size(), 1u);
  EXPECT_EQ(automate[0].index, kOutputLevel);
  EXPECT_FLOAT_EQ(automate[0].opt, e->Record(kOutputLevel).value);
  ASSERT_EQ(host.CallsOf(audioMasterEndEdit).size(), 1u);
  // impulse choices are not automated, but their edit still ends
  host.ClearCalls();
  e->SetParameterFromEditor(kProgram, Norm(e, kProgram, 1), 1);
  EXPECT_TRUE(host.CallsOf(audioMasterAutomate).empty());
  EXPECT_EQ(host.CallsOf(audioMasterEndEdit).size(), 1u);
}

TEST_F(ImpulseReverbEffect, ImpulseChangeSetsTheTimeRanges) {
  AImpulseReverb* e = Open();
  ASSERT_NE(e, nullptr);
  struct Case {
    int32_t impulse, min, max, def, startMax;
  };
  for (const Case& c : {Case{1, 12, 100, 50, 120}, Case{0, 50, 400, 200, 250}}) {
    host.SetParameter(kProgram, Norm(e, kProgram, c.impulse));
    const framework::CParamValue& rt = e->Record(kReverbTime);
    EXPECT_EQ(rt.min, c.min) << c.impulse;
    EXPECT_EQ(rt.max, c.max);
    EXPECT_EQ(rt.defaultValue, c.def);
    EXPECT_EQ(rt.GetIntValue(), c.def);
    EXPECT_EQ(e->Record(kIrStart).max, c.startMax);
    EXPECT_EQ(e->Record(kTimeRate).GetIntValue(), 100);
  }
  // a reverb time of 4.00 s doubles the prepared impulse
  host.SetParameter(kReverbTime, Norm(e, kReverbTime, 400));
  EXPECT_EQ(e->Record(kTimeRate).GetIntValue(), 200);
  EXPECT_NEAR(e->Engine().GetImpulseLength(), 2 * 88200, 4);
}

// Hosts answer the folder query with their own folders: the impulses beside
// the module come first, the host's folder serves when the module has none.
TEST_F(ImpulseReverbEffect, ImpulsesComeFromBesideTheModuleWhateverFolderTheHostAnswers) {
  AImpulseReverb* e = OpenFrom(temp.path() + "/module-alone", 48000.0f);
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->ImpulseFailed());
  EXPECT_FLOAT_EQ(e->Engine().ImpulseLengthMs(), 2000.0f);
  host.Unload();

  const std::string elsewhere = temp.path() + "/host-folder/";
  std::filesystem::create_directories(elsewhere);
  host.SetDirectory(elsewhere);
  e = Open(48000.0f);
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->PluginFolder(), elsewhere.c_str());
  EXPECT_FALSE(e->ImpulseFailed());
  EXPECT_EQ(e->LastMessage(), "");
  // entry 0, 2000 ms at 44100 Hz, brought to the host's rate
  EXPECT_NEAR(e->Engine().GetImpulseLength(), 96000, 4);
  EXPECT_EQ(e->Record(kReverbTime).defaultValue, 200);
  host.SetParameter(kProgram, Norm(e, kProgram, 1));
  EXPECT_EQ(e->LastMessage(), "");
  EXPECT_EQ(e->Record(kReverbTime).defaultValue, 50);
  EXPECT_NEAR(e->Engine().GetImpulseLength(), 24000, 4);
}

TEST_F(ImpulseReverbEffect, FailedImpulseLoadKeepsTheRangesAndDoublePathPassesThrough) {
  AImpulseReverb* e = Open();
  ASSERT_NE(e, nullptr);
  host.SetParameter(kProgram, Norm(e, kProgram, 1));
  std::filesystem::remove(pluginDir() + "/IrParam.dat");
  host.SetParameter(kProgram, Norm(e, kProgram, 0));
  EXPECT_EQ(e->LastMessage(), "IR Data Read Error");
  EXPECT_EQ(e->Record(kReverbTime).defaultValue, 50);  // still impulse 1's
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  EXPECT_TRUE(e->ImpulseFailed());
  std::vector<double> l(256, 0.25), r(256, -0.25);
  host.ProcessDouble(l, r);
  EXPECT_EQ(l, std::vector<double>(256, 0.25));
  EXPECT_EQ(r, std::vector<double>(256, -0.25));
  // the float path keeps processing with the impulse prepared before
  std::vector<float> fl(256, 0.25f), fr(256, -0.25f);
  host.Process(fl, fr);
  EXPECT_NE(fl, std::vector<float>(256, 0.25f));
}

TEST_F(ImpulseReverbEffect, SingleSampleImpulseWithPreDelayIsExactToTheSample) {
  AImpulseReverb* e = Open();
  ASSERT_NE(e, nullptr);
  host.SetParameter(kProgram, Norm(e, kProgram, 2));  // one sample of 0.5
  host.SetParameter(kPreDelay, Norm(e, kPreDelay, 100));  // 10.0 ms: 441 samples
  const std::vector<float> in = Noise(2048, 1);
  std::vector<float> l = in, r = in;
  for (float& v : r) v = -v;
  host.Process(l, r);
  for (size_t i = 0; i < 441; ++i) ASSERT_EQ(l[i], 0.0f) << i;
  // both unit gains read 1.00005 (display values move 0.00005 away from zero)
  const double g = 1.00005 * 1.00005;
  for (size_t i = 441; i < l.size(); ++i) {
    ASSERT_NEAR(l[i], in[i - 441] * g, 1e-6) << i;
    ASSERT_NEAR(r[i], -in[i - 441] * g, 1e-6) << i;
  }
}

TEST_F(ImpulseReverbEffect, DryMixAppliesBothGainsAndTheHostsInputsAreNotReused) {
  AImpulseReverb* e = Open();
  ASSERT_NE(e, nullptr);
  host.SetParameter(kBalance, 0.0f);  // fully dry
  host.SetParameter(kInputLevel, Norm(e, kInputLevel, -60));   // -6.0 dB: gain 0.5
  host.SetParameter(kOutputLevel, Norm(e, kOutputLevel, 60));  // +6.0 dB: gain 2
  // -6.00005 dB gives 0.49999..., truncated to 0.499
  EXPECT_EQ(e->Record(kInputGainId).GetIntValue(), 499);
  EXPECT_EQ(e->Record(kOutputGainId).GetIntValue(), 2000);
  const double g = (0.499 + 0.00005) * (2.0 + 0.00005);
  const std::vector<float> in = Noise(700, 2);
  for (int round = 0; round < 2; ++round) {
    // the plug-in writes the gained input into the host's input buffers;
    // our host hands it a copy, so the same block gives the same result
    std::vector<float> l = in, r = in;
    host.Process(l, r);
    for (size_t i = 0; i < in.size(); ++i) ASSERT_NEAR(l[i], in[i] * g, 1e-6) << round << " " << i;
  }
  double peaks[4];
  e->GetPeakLevels(peaks);
  float inPeak = 0.0f;
  for (float v : in) inPeak = std::max(inPeak, std::fabs(v));
  EXPECT_NEAR(peaks[0], inPeak * (0.499 + 0.00005), 1e-6);
  EXPECT_NEAR(peaks[2], inPeak * g, 1e-6);
}

TEST_F(ImpulseReverbEffect, SuspendBypassesAndClearsTheTail) {
  AImpulseReverb* e = Open();
  ASSERT_NE(e, nullptr);
  const uint16_t before = e->BlockCounter();
  std::vector<float> l = Noise(512, 3), r = Noise(512, 4);
  host.Process(l, r);
  EXPECT_EQ(static_cast<uint16_t>(e->BlockCounter() - before), 1);
  host.Suspend();
  EXPECT_EQ(host.GetParameter(kOnOff), 0.0f);
  std::vector<float> l2 = Noise(512, 5), r2 = l2;
  const std::vector<float> copy = l2;
  host.Process(l2, r2);
  EXPECT_EQ(l2, copy);
  EXPECT_EQ(static_cast<uint16_t>(e->BlockCounter() - before), 1);  // bypassed blocks are not counted
  host.Resume();
  std::vector<float> z(4096, 0.0f), z2(4096, 0.0f);
  host.Process(z, z2);
  for (float v : z) ASSERT_EQ(v, 0.0f);  // no tail of the earlier input
}

TEST_F(ImpulseReverbEffect, BlocksLongerThanTheBlockSizeAreProcessedWhole) {
  ASSERT_NE(Open(), nullptr);
  host.Dispatch(effSetBlockSize, 0, 64);
  std::vector<float> l = Noise(3000, 6), r = Noise(3000, 7);
  host.Process(l, r);
  double energy = 0.0;
  for (size_t i = 2900; i < 3000; ++i) energy += l[i] * l[i];
  EXPECT_GT(energy, 0.0);
}

}  // namespace
