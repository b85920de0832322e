// The effect through the VST 2 dispatcher: identity, parameter texts and
// couplings, and the audio path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "DecayTime.h"
#include "ReverbBFixture.h"

namespace {

using namespace reverbb;
using ReverbBEffect = ReverbBFixture;

TEST_F(ReverbBEffect, DescribesItselfToTheHost) {
  ASSERT_NE(Open(), nullptr) << host.loadError();
  AEffect* e = host.effect();
  EXPECT_EQ(e->uniqueID, vst2::FourCC('V', 'R', 'v', '2'));
  EXPECT_EQ(e->numPrograms, 32);
  EXPECT_EQ(e->numParams, 29);
  EXPECT_EQ(e->numInputs, 2);
  EXPECT_EQ(e->numOutputs, 2);
  const int32_t flags =
      effFlagsHasEditor | effFlagsCanReplacing | effFlagsCanDoubleReplacing | effFlagsProgramChunks | effFlagsCanMono;
  EXPECT_EQ(e->flags & flags, flags);
  EXPECT_EQ(host.DispatchText(effGetEffectName), "ReverbB");
  EXPECT_EQ(host.DispatchText(effGetProductString), "ReverbB");
  EXPECT_EQ(host.DispatchText(effGetVendorString), "Brannox");
  EXPECT_EQ(host.Dispatch(effGetVendorVersion), 1000);
  char timeInfo[] = "receiveVstTimeInfo", bypass[] = "bypass", offline[] = "offline";
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, timeInfo), -1);
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, offline), -1);
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, bypass), 0);
}

TEST_F(ReverbBEffect, ParametersShowTheirDefaultsNamesAndLabels) {
  ASSERT_NE(Open(), nullptr);
  struct Row {
    int32_t index;
    const char* name;
    const char* label;
    const char* display;
  };
  const Row rows[] = {
      {0, "ON/OFF", "", "ON"},        {1, "Output Leve", "dB", "0.0"}, {2, "Iutput Leve", "dB", "0.0"},
      {3, "Rev Type", "", "0"},       {4, "Size", "m", "10.0"},        {5, "Time", "s", "1.00"},
      {6, "Density", "%", "50.0"},    {7, "Balance", "%", "20.0"},     {8, "PreDelay", "ms", "0.0"},
      {9, "Damp", "", "3.0"},         {10, "HPF ON", "", "0"},         {15, "HPF FREQ", "Hz", "40"},
      {19, "LPF FREQ", "Hz", "15000"}, {23, "EQ2 Q", "", "0.65"},      {26, "EQ2 TYPE", "", "L-SH"},
      {27, "EQ3 TYPE", "", "PEAK"},   {28, "EQ4 TYPE", "", "H-SH"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(host.DispatchText(effGetParamName, r.index), r.name) << r.index;
    EXPECT_EQ(host.DispatchText(effGetParamLabel, r.index), r.label) << r.index;
    EXPECT_EQ(host.DispatchText(effGetParamDisplay, r.index), r.display) << r.index;
  }
  EXPECT_EQ(host.DispatchText(effGetParamName, 29), "");
  char name[64];
  EXPECT_EQ(host.Dispatch(effGetProgramNameIndexed, 31, 0, name), 1);
  EXPECT_STREQ(name, "Empty");
  EXPECT_EQ(host.Dispatch(effGetProgramNameIndexed, 32, 0, name), 0);

  VstParameterProperties p{};
  ASSERT_EQ(host.Dispatch(effGetParameterProperties, 1, 0, &p), 1);
  EXPECT_EQ(p.minInteger, -59);
  EXPECT_EQ(p.maxInteger, 6);
  EXPECT_EQ(p.flags, kVstParameterUsesFloatStep | kVstParameterCanRamp | kVstParameterSupportsDisplayIndex);
  ASSERT_EQ(host.Dispatch(effGetParameterProperties, 26, 0, &p), 1);
  EXPECT_EQ(p.stepInteger, 2);
  EXPECT_EQ(p.displayIndex, 26);
  EXPECT_EQ(p.flags, kVstParameterUsesIntegerMinMax | kVstParameterUsesIntStep | kVstParameterSupportsDisplayIndex);
}

TEST_F(ReverbBEffect, LevelsAndTheirGainRecordsFollowEachOther) {
  AReverbB* e = Open();
  ASSERT_NE(e, nullptr);
  struct Case {
    int32_t id;
    float value;
    int32_t level;
    const char* levelText;
    int32_t gainId;
    int32_t thousandths;
  };
  const Case cases[] = {
      {kOutputLevel, Norm(e, kOutputLevel, 60), kOutputLevel, "6.0", kOutputGainId, 2000},
      {kOutputLevel, 0.0f, kOutputLevel, "-59.3", kOutputGainId, 1},
      {kInputLevel, Norm(e, kInputLevel, -60), kInputLevel, "-6.0", kInputGainId, 500},
      {kOutputGainId, 499.0f / 1999.0f, kOutputLevel, "-6.0", kOutputGainId, 500},
      {kOutputGainId, 0.5f, kOutputLevel, "0.0", kOutputGainId, 1001},
      {kInputGainId, 0.0f, kInputLevel, "-59.3", kInputGainId, 1},
  };
  for (const Case& c : cases) {
    host.SetParameter(c.id, c.value);
    EXPECT_EQ(host.DispatchText(effGetParamDisplay, c.level), c.levelText) << c.id << " " << c.value;
    EXPECT_EQ(e->Record(c.gainId).GetIntValue(), c.thousandths) << c.id << " " << c.value;
  }
  // the editor's gain change reaches the host as the level's new value
  host.ClearCalls();
  e->SetParameterFromEditor(kOutputGainId, 499.0f / 1999.0f);
  const std::vector<HostCallRecord> automate = host.CallsOf(audioMasterAutomate);
  ASSERT_EQ(automate.size(), 1u);
  EXPECT_EQ(automate[0].index, kOutputLevel);
  EXPECT_FLOAT_EQ(automate[0].opt, host.GetParameter(kOutputLevel));
}

// The meters hold the block's largest gained input and output, both
// paths, odd lengths included; a NaN in the input is passed over.
TEST_F(ReverbBEffect, TheMetersShowEachBlocksPeaks) {
  AReverbB* e = Open();
  ASSERT_NE(e, nullptr);
  host.SetParameter(kInputLevel, e->Record(kInputLevel).Normalize(-60));  // -6.0 dB: gain 0.5
  const double g = e->Record(kInputGainId).GetDisplayValue();
  for (const size_t n : {size_t{1}, size_t{37}, size_t{256}}) {
    for (const bool doubles : {false, true}) {
      std::vector<float> l = Noise(n, 3), r = Noise(n, 4);
      l[n - 1] = 0.9f;  // the largest, in the last frame
      if (n > 2) r[1] = std::nanf("");
      float in[2] = {0.0f, 0.0f};
      for (size_t i = 0; i < n; ++i) {
        if (!std::isnan(l[i])) in[0] = std::max(in[0], static_cast<float>(std::fabs(static_cast<float>(l[i] * g))));
        if (!std::isnan(r[i])) in[1] = std::max(in[1], static_cast<float>(std::fabs(static_cast<float>(r[i] * g))));
      }
      std::vector<double> out[2];
      if (doubles) {
        std::vector<double> dl(l.begin(), l.end()), dr(r.begin(), r.end());
        host.ProcessDouble(dl, dr);
        out[0] = dl, out[1] = dr;
      } else {
        host.Process(l, r);
        out[0].assign(l.begin(), l.end()), out[1].assign(r.begin(), r.end());
      }
      float peaks[4];
      e->GetPeakLevels(peaks);
      EXPECT_FLOAT_EQ(peaks[0], in[0]) << n << (doubles ? " doubles" : " floats");
      EXPECT_FLOAT_EQ(peaks[1], in[1]) << n << (doubles ? " doubles" : " floats");
      for (int c = 0; c < 2; ++c) {
        float most = 0.0f;
        for (double y : out[c])
          if (!std::isnan(y)) most = std::max(most, static_cast<float>(std::fabs(y)));
        EXPECT_FLOAT_EQ(peaks[2 + c], most) << n << " channel " << c << (doubles ? " doubles" : " floats");
      }
    }
  }
}

// Noise through the effect in blocks of the given sizes, in turn.
std::vector<float> RunBlocks(TestHost& host, const std::vector<int32_t>& sizes, size_t total, std::vector<float>* right) {
  const std::vector<float> l = Noise(total, 1), r = Noise(total, 2);
  std::vector<float> outL, outR;
  size_t at = 0;
  for (size_t k = 0; at < total; ++k) {
    const size_t n = std::min(static_cast<size_t>(sizes[k % sizes.size()]), total - at);
    std::vector<float> bl(l.begin() + static_cast<long>(at), l.begin() + static_cast<long>(at + n));
    std::vector<float> br(r.begin() + static_cast<long>(at), r.begin() + static_cast<long>(at + n));
    host.Process(bl, br);
    outL.insert(outL.end(), bl.begin(), bl.end());
    outR.insert(outR.end(), br.begin(), br.end());
    at += n;
  }
  if (right != nullptr) *right = outR;
  return outL;
}

TEST_F(ReverbBEffect, OutputDoesNotDependOnTheBlockSizes) {
  for (float type : {0.0f, 1.0f}) {
    std::vector<float> wholeR, piecesR;
    ASSERT_NE(Open(), nullptr);
    host.SetParameter(kRevType, type);
    const std::vector<float> whole = RunBlocks(host, {256}, 20000, &wholeR);
    host.Unload();
    ASSERT_NE(Open(), nullptr);
    host.SetParameter(kRevType, type);
    // 0 and 1 frames, and blocks above the announced 256
    const std::vector<float> pieces = RunBlocks(host, {0, 1, 1000, 37, 256, 0, 4096}, 20000, &piecesR);
    host.Unload();
    EXPECT_EQ(whole, pieces) << type;
    EXPECT_EQ(wholeR, piecesR) << type;
  }
}

TEST_F(ReverbBEffect, OnlyExactlyOneSwitchesTheEffectAndTheSecondEngineOn) {
  AReverbB* e = Open();
  ASSERT_NE(e, nullptr);
  host.SetParameter(kOnOff, 0.7f);
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, kOnOff), "ON");
  std::vector<float> l = Noise(512, 3), r = Noise(512, 4);
  const std::vector<float> inL = l;
  const int16_t before = e->ActivityCounter();
  host.Process(l, r);
  EXPECT_EQ(l, inL);
  EXPECT_EQ(static_cast<int16_t>(e->ActivityCounter() - before), 1);
  float peaks[4];
  e->GetPeakLevels(peaks);
  for (float p : peaks) EXPECT_EQ(p, 0.0f);

  // "Rev Type" at 0.7 still runs the first engine
  std::vector<float> first, almost, second;
  for (float type : {0.0f, 0.7f, 1.0f}) {
    host.Dispatch(effStartProcess);
    host.SetParameter(kOnOff, 1.0f);
    host.SetParameter(kRevType, type);
    std::vector<float>& out = type == 0.0f ? first : type == 1.0f ? second : almost;
    out = RunBlocks(host, {512}, 8192, nullptr);
  }
  EXPECT_EQ(first, almost);
  EXPECT_NE(first, second);
}

// Float output differs from the double path's only by its rounding.
TEST_F(ReverbBEffect, WetShareIsBalanceTimesDensityAndTheDoublePathAgrees) {
  ASSERT_NE(Open(), nullptr);
  const std::vector<float> in = Noise(6000, 5);
  auto runWith = [&](float balance, float density) {
    host.Dispatch(effStartProcess);
    host.SetParameter(kBalance, balance);
    host.SetParameter(kDensity, density);
    std::vector<float> l = in, r = in;
    host.Process(l, r);
    return l;
  };
  const std::vector<float> wet = runWith(1.0f, 1.0f);
  const std::vector<float> mixed = runWith(0.2f, 0.5f);  // the defaults: 10 % wet
  const std::vector<float> dry = runWith(0.0f, 0.7f);
  // input and output gain at unity are each 1.00005 by the records' display rule
  double worst = 0.0;
  for (size_t i = 0; i < in.size(); ++i) {
    worst = std::max(worst, std::fabs(mixed[i] - (0.1 * wet[i] + 0.9 * dry[i])));
    ASSERT_NEAR(dry[i], in[i], 1.5e-4 * std::fabs(in[i])) << i;
  }
  EXPECT_LT(worst, 1e-6);

  host.Dispatch(effStartProcess);
  host.SetParameter(kBalance, 0.2f);
  host.SetParameter(kDensity, 0.5f);
  std::vector<double> dl(in.begin(), in.end()), dr = dl;
  host.ProcessDouble(dl, dr);
  for (size_t i = 0; i < in.size(); ++i) ASSERT_NEAR(dl[i], mixed[i], 1e-6) << i;
}

TEST_F(ReverbBEffect, PreDelayShiftsTheWetSignalBySamples) {
  AReverbB* e = Open(48000.0f);
  ASSERT_NE(e, nullptr);
  auto onset = [&](int32_t tenthsOfMs) {
    host.SetParameter(kBalance, 1.0f);
    host.SetParameter(kDensity, 1.0f);
    host.SetParameter(kPreDelay, Norm(e, kPreDelay, tenthsOfMs));
    // once audio has run, a change glides: let it arrive
    std::vector<float> sl(24000, 0.0f), sr(24000, 0.0f);
    host.Process(sl, sr);
    host.Dispatch(effStartProcess);
    std::vector<float> l(12000, 0.0f), r(12000, 0.0f);
    l[0] = r[0] = 1.0f;
    host.Process(l, r);
    for (size_t i = 0; i < l.size(); ++i)
      if (l[i] != 0.0f) return i;
    return l.size();
  };
  const size_t plain = onset(0);
  ASSERT_LT(plain, 2000u);
  EXPECT_EQ(onset(1000), plain + 4800);  // 100 ms
  EXPECT_EQ(onset(125), plain + 600);    // 12.5 ms
}

// The default program (10 m, 1.00 s) from its first block at a new rate.
TEST_F(ReverbBEffect, TheDefaultProgramDecaysInTheTimeItShowsAfterARateChange) {
  for (float type : {0.0f, 1.0f}) {
    constexpr float kRate = 96000.0f;
    AReverbB* e = Open(kRate);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(host.DispatchText(effGetParamDisplay, kTime), "1.00");
    host.SetParameter(kRevType, type);
    host.SetParameter(kBalance, 1.0f);
    host.SetParameter(kDensity, 1.0f);
    host.SetParameter(kDamp, 0.0f);
    std::vector<float> l(static_cast<size_t>(1.5f * kRate), 0.0f), r(l.size(), 0.0f);
    l[0] = r[0] = 1.0f;
    host.Process(l, r);
    host.Unload();
    EXPECT_NEAR(Rt60(std::vector<double>(l.begin(), l.end()), std::vector<double>(r.begin(), r.end()), kRate), 1.0,
                0.08)
        << type;
  }
}

TEST_F(ReverbBEffect, ARateOfZeroIsIgnored) {
  ASSERT_NE(Open(), nullptr);
  const std::vector<float> in = Noise(2048, 9);
  std::vector<float> before = in, r = in;
  host.Process(before, r);
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 0.0f);
  host.Dispatch(effStartProcess);
  std::vector<float> after = in;
  r = in;
  host.Process(after, r);
  EXPECT_EQ(after, before);
}

TEST_F(ReverbBEffect, InPlaceBuffersGiveTheSameOutput) {
  ASSERT_NE(Open(), nullptr);
  const std::vector<float> in = Noise(3000, 6);
  std::vector<float> l = in, r = in;
  host.Process(l, r);
  host.Dispatch(effStartProcess);
  std::vector<float> pl = in, pr = in;
  float* io[2] = {pl.data(), pr.data()};
  host.effect()->processReplacing(host.effect(), io, io, static_cast<int32_t>(in.size()));
  EXPECT_EQ(pl, l);
  EXPECT_EQ(pr, r);
}

TEST_F(ReverbBEffect, SuspendPassesThroughUntilResumed) {
  ASSERT_NE(Open(), nullptr);
  host.SetParameter(kBalance, 1.0f);
  host.SetParameter(kDensity, 1.0f);
  host.Suspend();
  std::vector<float> l = Noise(1024, 7), r = Noise(1024, 8);
  const std::vector<float> in = l;
  host.Process(l, r);
  EXPECT_EQ(l, in);
  host.Resume();
  l = in;
  host.Process(l, r);
  EXPECT_NE(l, in);
}

}  // namespace
