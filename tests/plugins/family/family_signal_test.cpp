// What a host may feed any plug-in of the family, through the VST 2 entry:
// a block with NaN, infinities and a huge value, NaN and infinite parameter
// values, and silent tails that must not end in subnormal floats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TestHost.h"

namespace {

struct FamilyModule {
  const char* name;
  const char* path;
};

void PrintTo(const FamilyModule& m, std::ostream* os) { *os << m.name; }

const FamilyModule kModules[] = {
#include "FamilyModules.inc"
};

constexpr int kBlock = 512;

// Each test its own settings folder; the host names the module's own folder,
// where the impulse data lies.
class FamilySignal : public ::testing::TestWithParam<FamilyModule> {
 protected:
  void SetUp() override { setenv("XDG_CONFIG_HOME", (temp.path() + "/appdata").c_str(), 1); }
  void TearDown() override {
    if (host.effect() != nullptr) host.Unload();
    unsetenv("XDG_CONFIG_HOME");
  }

  void Start(float fs) {
    host.SetDirectory(std::filesystem::path(GetParam().path).parent_path().string() + "/");
    ASSERT_TRUE(host.Load(GetParam().path)) << host.loadError();
    host.Dispatch(effOpen);
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, fs);
    host.Dispatch(effSetBlockSize, 0, kBlock);
    host.Resume();
  }

  // One block of a sine at gain; phase carries on from the last call.
  void Sine(std::vector<float>& l, std::vector<float>& r, float gain, double fs) {
    l.resize(kBlock);
    r.resize(kBlock);
    for (int i = 0; i < kBlock; ++i, ++n_) {
      l[i] = gain * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * static_cast<double>(n_) / fs));
      r[i] = gain * static_cast<float>(std::cos(2.0 * M_PI * 660.0 * static_cast<double>(n_) / fs));
    }
  }

  // Runs seconds of the sine; the count of blocks with a non-finite sample.
  int NonFiniteBlocks(double seconds, double fs) {
    int bad = 0;
    std::vector<float> l, r;
    for (int b = 0; b < static_cast<int>(seconds * fs / kBlock); ++b) {
      Sine(l, r, 0.5f, fs);
      host.Process(l, r);
      bool finite = true;
      for (int i = 0; i < kBlock; ++i) finite = finite && std::isfinite(l[i]) && std::isfinite(r[i]);
      if (!finite) ++bad;
    }
    return bad;
  }

  void EveryParameter(float value) {
    for (int32_t i = 0; i < host.effect()->numParams; ++i) host.SetParameter(i, value);
  }

  TempDir temp;
  TestHost host;
  long n_ = 0;
};

// Past the longest delay line and feedback of the family's defaults and maxima.
constexpr double kAfterSeconds = 4.0;

TEST_P(FamilySignal, OneBlockOfNonFiniteAndHugeInputLeavesEveryLaterBlockFinite) {
  const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), 1e30f, -std::numeric_limits<float>::max()};
  for (float setting : {-1.0f, 1.0f, 0.5f}) {
    SCOPED_TRACE(setting < 0.0f ? std::string("default program") : "every parameter at " + std::to_string(setting));
    Start(44100.0f);
    if (setting >= 0.0f) EveryParameter(setting);
    ASSERT_EQ(NonFiniteBlocks(0.2, 44100.0), 0);
    std::vector<float> l, r;
    Sine(l, r, 0.5f, 44100.0);
    for (int k = 0; k < 5; ++k) {
      l[40 + 90 * k] = values[k];
      r[kBlock - 1 - 90 * k] = values[(k + 2) % 5];
    }
    host.Process(l, r);
    EXPECT_EQ(NonFiniteBlocks(kAfterSeconds, 44100.0), 0);
    host.Unload();
  }
}

TEST_P(FamilySignal, NonFiniteParameterValuesLeaveNothingBrokenOnceValidValuesReturn) {
  Start(44100.0f);
  std::vector<float> before;
  for (int32_t i = 0; i < host.effect()->numParams; ++i) before.push_back(host.GetParameter(i));
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    EveryParameter(bad);
    NonFiniteBlocks(0.05, 44100.0);
    for (int32_t i = 0; i < host.effect()->numParams; ++i) {
      host.SetParameter(i, before[static_cast<size_t>(i)]);
      EXPECT_TRUE(std::isfinite(host.GetParameter(i))) << i;
    }
    EXPECT_EQ(NonFiniteBlocks(kAfterSeconds, 44100.0), 0) << bad;
  }
}

TEST_P(FamilySignal, SilentTailHoldsNoSubnormalSample) {
  for (float fs : {44100.0f, 48000.0f, 96000.0f}) {
    Start(fs);
    std::vector<float> l, r;
    for (int b = 0; b < static_cast<int>(0.5 * fs / kBlock); ++b) {
      Sine(l, r, 0.5f, fs);
      host.Process(l, r);
    }
    long subnormal = 0;
    for (int b = 0; b < static_cast<int>(4.0 * fs / kBlock); ++b) {
      l.assign(kBlock, 0.0f);
      r.assign(kBlock, 0.0f);
      host.Process(l, r);
      for (int i = 0; i < kBlock; ++i) subnormal += (std::fpclassify(l[i]) == FP_SUBNORMAL) + (std::fpclassify(r[i]) == FP_SUBNORMAL);
    }
    EXPECT_EQ(subnormal, 0) << "at " << fs << " Hz";
    host.Unload();
  }
}

INSTANTIATE_TEST_SUITE_P(Modules, FamilySignal, ::testing::ValuesIn(kModules),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
