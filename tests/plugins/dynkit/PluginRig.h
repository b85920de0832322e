// A plug-in module loaded into the scripted host with its own preset and
// plug-in folders, and the test signals the dynamics tests measure with.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TestHost.h"
#include "vst2/AudioEffect.h"

class PluginRig : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(pluginDir());
    setenv("XDG_CONFIG_HOME", (temp.path() + "/appdata").c_str(), 1);
    host.SetDirectory(pluginDir() + "/");
  }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

  // Loads, opens and starts the module at rate and block size.
  bool Start(const char* module, float rate = 48000.0f, int32_t block = 512) {
    if (!host.Load(module)) return false;
    host.Dispatch(effOpen);
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, rate);
    host.Dispatch(effSetBlockSize, 0, block);
    host.Resume();
    rate_ = rate;
    block_ = block;
    return true;
  }

  // Creates Effect in-process behind the host and starts it like Start.
  template <class Effect>
  Effect* StartInProcess(AEffect* (*entry)(audioMasterCallback), float rate = 48000.0f, int32_t block = 512) {
    if (host.effect() != nullptr) host.Unload();
    if (!host.Create(entry)) return nullptr;
    host.Dispatch(effOpen);
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, rate);
    host.Dispatch(effSetBlockSize, 0, block);
    host.Resume();
    rate_ = rate;
    block_ = block;
    return static_cast<Effect*>(static_cast<AudioEffect*>(host.effect()->object));
  }

  std::string pluginDir() const { return temp.path() + "/plugins"; }
  std::string presetDir() const { return temp.path() + "/appdata/Brannox/EFX"; }

  static std::vector<float> Sine(double hz, double amplitude, size_t n, double rate) {
    std::vector<float> x(n);
    for (size_t i = 0; i < n; ++i) x[i] = static_cast<float>(amplitude * std::sin(2.0 * M_PI * hz * i / rate));
    return x;
  }
  // Runs both channels through the effect in blocks of the set size.
  void Run(std::vector<float>& left, std::vector<float>& right) {
    const auto b = static_cast<size_t>(block_);
    for (size_t at = 0; at < left.size(); at += b) {
      const size_t n = std::min(b, left.size() - at);
      std::vector<float> l(left.begin() + at, left.begin() + at + n), r(right.begin() + at, right.begin() + at + n);
      host.Process(l, r);
      std::copy(l.begin(), l.end(), left.begin() + at);
      std::copy(r.begin(), r.end(), right.begin() + at);
    }
  }
  // Peak magnitude of x from sample `from` on, in dB.
  static double PeakDb(const std::vector<float>& x, size_t from) {
    double p = 0;
    for (size_t i = from; i < x.size(); ++i) p = std::max(p, std::fabs(static_cast<double>(x[i])));
    return 20.0 * std::log10(p + 1e-30);
  }
  static double RmsDb(const std::vector<float>& x, size_t from) {
    double s = 0;
    for (size_t i = from; i < x.size(); ++i) s += static_cast<double>(x[i]) * x[i];
    return 10.0 * std::log10(s / static_cast<double>(x.size() - from) + 1e-30);
  }
  std::string Display(int32_t index) { return host.DispatchText(effGetParamDisplay, index); }

  TempDir temp;
  TestHost host;
  float rate_ = 48000.0f;
  int32_t block_ = 512;
};
