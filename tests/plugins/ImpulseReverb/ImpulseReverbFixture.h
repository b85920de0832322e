// The module loaded through the test host, with its own plug-in folder
// (holding the tests' impulse set, and the module by a link, as the module
// and its data lie together) and application-data folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ImpulseFiles.h"
#include "TempDir.h"
#include "TestHost.h"
#include "framework/PresetFolder.h"
#include "impulsereverb/ImpulseReverbEffect.h"

class ImpulseReverbFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(pluginDir());
    ASSERT_TRUE(WriteTestImpulses(pluginDir() + "/"));
    setenv("XDG_CONFIG_HOME", (temp.path() + "/appdata").c_str(), 1);
    host.SetDirectory(pluginDir() + "/");
  }
  void TearDown() override {
    host.Unload();
    unsetenv("XDG_CONFIG_HOME");
  }

  std::string pluginDir() const { return temp.path() + "/plugins"; }
  std::string presetDir() const { return temp.path() + "/appdata/Brannox/EFX"; }

  // Loads and opens the module at rate; the effect object for the editor calls.
  impulsereverb::AImpulseReverb* Open(float rate = 44100.0f) { return OpenFrom(pluginDir(), rate); }

  // The module linked into folder (created when missing) and loaded from there.
  impulsereverb::AImpulseReverb* OpenFrom(const std::string& folder, float rate = 44100.0f) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string link = folder + "/ImpulseReverb.so";
    if (!std::filesystem::exists(link)) std::filesystem::create_symlink(QA_IMPULSE_REVERB_MODULE, link, ignored);
    if (!host.Load(link)) return nullptr;
    // the editor calls below run this process's copy of the effect's code
    framework::GetPresetFolder();
    host.Dispatch(effOpen);
    if (rate != 44100.0f) host.Dispatch(effSetSampleRate, 0, 0, nullptr, rate);
    host.Dispatch(effSetBlockSize, 0, 512);
    host.Resume();
    return static_cast<impulsereverb::AImpulseReverb*>(static_cast<AudioEffect*>(host.effect()->object));
  }

  // The normalised value of integer value n of parameter index.
  float Norm(impulsereverb::AImpulseReverb* e, int32_t index, int32_t n) { return e->Record(index).Normalize(n); }

  TempDir temp;
  TestHost host;
};
