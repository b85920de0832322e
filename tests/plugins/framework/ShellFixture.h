// A host with its own application-data folder and plug-in folder per test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ShellTestGain.h"
#include "TempDir.h"
#include "TestHost.h"

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(pluginDir());
    setenv("XDG_CONFIG_HOME", (temp.path() + "/appdata").c_str(), 1);
    host.SetDirectory(pluginDir() + "/");
  }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

  std::string pluginDir() const { return temp.path() + "/plugins"; }
  std::string presetDir() const { return temp.path() + "/appdata/Brannox/EFX"; }

  ShellTestGain* Create() {
    if (!host.Create(&framework::CreateEffect<ShellTestGain>)) return nullptr;
    return static_cast<ShellTestGain*>(static_cast<AudioEffect*>(host.effect()->object));
  }

  TempDir temp;
  TestHost host;
};
