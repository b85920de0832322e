// Chunks and default bank files for the four delay plug-ins. The first byte
// picks the plug-in and the door (program chunk, bank chunk, bank file); the
// rest is the data. Whatever arrives, the chunks keep their sizes, the
// current program stays in range and a block comes out finite.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestHost.h"
#include "chorus/ChorusEffect.h"
#include "dualdelay/DualDelayEffect.h"
#include "moddelay/ModDelayEffect.h"
#include "tapdelay/TapDelayEffect.h"

namespace {

struct Plugin {
  VstPluginEntry entry;
  const char* bankFile;
  size_t programBytes;
  size_t bankBytes;
  int32_t programs;
};

const Plugin kPlugins[4] = {
    {&framework::CreateEffect<moddelay::ModDelayEffect>, "ModDelayDef.fxb", 88, 2816, 32},
    {&framework::CreateEffect<dualdelay::DualDelayEffect>, "DualDelay.fxb", 140, 4480, 32},
    {&framework::CreateEffect<tapdelay::TapDelayEffect>, "TapDelayDef.fxb", 276, 17664, 64},
    {&framework::CreateEffect<chorus::ChorusEffect>, "ChorusDef.fxb", 64, 2048, 32},
};

// One folder per process for the plug-in folder and the (empty) preset
// folder, removed when the process ends.
const std::string& Folder() {
  static const std::string folder = [] {
    std::string f = std::filesystem::temp_directory_path().string() + "/qa-fuzz-delay-" + std::to_string(getpid());
    std::filesystem::create_directories(f + "/appdata");
    setenv("XDG_CONFIG_HOME", (f + "/appdata").c_str(), 1);
    return f;
  }();
  static const bool cleanup = std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
  }) == 0;
  (void)cleanup;
  return folder;
}

TestHost& HostOf(size_t k) {
  static TestHost* hosts[4] = {};
  if (hosts[k] == nullptr) {
    hosts[k] = new TestHost;
    hosts[k]->SetDirectory(Folder());
    hosts[k]->tempoAnswer = 1200000;
    if (!hosts[k]->Create(kPlugins[k].entry)) std::abort();
    hosts[k]->Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    hosts[k]->Dispatch(effSetBlockSize, 0, 64);
    hosts[k]->Resume();
  }
  return *hosts[k];
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t k = data[0] & 3u;
  const int door = (data[0] >> 2) % 3;
  const Plugin& plugin = kPlugins[k];
  TestHost& host = HostOf(k);
  std::vector<uint8_t> payload(data + 1, data + size);
  if (door == 2) {
    WriteFile(Folder() + "/" + plugin.bankFile, payload.data(), payload.size());
    host.Dispatch(effOpen);
  } else {
    host.SetChunk(payload, door == 0);
  }
  if (host.GetChunk(true).size() != plugin.programBytes) std::abort();
  if (host.GetChunk(false).size() != plugin.bankBytes) std::abort();
  const intptr_t current = host.Dispatch(effGetProgram);
  if (current < 0 || current >= plugin.programs) std::abort();
  char name[64];
  for (char& c : name) c = 'X';
  host.Dispatch(effGetProgramName, 0, 0, name);
  bool terminated = false;
  for (int i = 0; i < 24 && !terminated; ++i) terminated = name[i] == '\0';
  if (!terminated) std::abort();
  std::vector<float> l(64, 0.25f), r(64, -0.25f);
  host.Process(l, r);
  for (size_t i = 0; i < l.size(); ++i)
    if (!std::isfinite(l[i]) || !std::isfinite(r[i])) std::abort();
  return 0;
}
