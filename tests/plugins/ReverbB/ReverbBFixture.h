// The module loaded through the test host, with its own plug-in folder and
// application-data folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "TempDir.h"
#include "TestHost.h"
#include "framework/PresetFolder.h"
#include "reverbb/ReverbBEffect.h"

inline std::vector<float> Noise(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(-0.5f, 0.5f);
  std::vector<float> v(n);
  for (float& x : v) x = u(rng);
  return v;
}

class ReverbBFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(pluginDir());
    setenv("XDG_CONFIG_HOME", (temp.path() + "/appdata").c_str(), 1);
    host.SetDirectory(pluginDir() + "/");
  }
  void TearDown() override {
    host.Unload();
    unsetenv("XDG_CONFIG_HOME");
  }

  std::string pluginDir() const { return temp.path() + "/plugins"; }
  std::string presetDir() const { return temp.path() + "/appdata/Brannox/EFX"; }

  // Loads and opens the module; the effect object for the editor calls.
  reverbb::AReverbB* Open(float rate = 44100.0f, int32_t blockSize = 256) {
    if (!host.Load(QA_REVERBB_MODULE)) return nullptr;
    // the editor calls below run this process's copy of the effect's code
    framework::GetPresetFolder();
    host.Dispatch(effOpen);
    if (rate != 44100.0f) host.Dispatch(effSetSampleRate, 0, 0, nullptr, rate);
    host.Dispatch(effSetBlockSize, 0, blockSize);
    host.Resume();
    return static_cast<reverbb::AReverbB*>(static_cast<AudioEffect*>(host.effect()->object));
  }

  // The normalised value of integer value n of parameter index.
  float Norm(reverbb::AReverbB* e, int32_t index, int32_t n) { return e->Record(index).Normalize(n); }

  TempDir temp;
  TestHost host;
};
