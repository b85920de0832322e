// Arbitrary bytes as program chunks, bank chunks and default bank files of
// the five dynamics plug-ins, each of which then processes a block.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BitReducer.h"
#include "CompressorB.h"
#include "Enhancer.h"
#include "MultiDyn.h"
#include "SibilanceCut.h"
#include "TestHost.h"

namespace {

struct Plugin {
  VstPluginEntry entry;
  const char* bankFile;
};

const Plugin kPlugins[] = {
    {&framework::CreateEffect<MultiDyn>, "MultiDynDef.fxb"},
    {&framework::CreateEffect<CompressorB>, "DynGateDef.fxb"},
    {&framework::CreateEffect<SibilanceCut>, "SibilanceCutDef.fxb"},
    {&framework::CreateEffect<Enhancer>, "EnhancerDef.fxb"},
    {&framework::CreateEffect<BitReducer>, "BitReducerDef.fxb"},
};

const std::string& PresetFolder() {
  static const std::string folder = [] {
    std::string base = std::filesystem::temp_directory_path() / ("qa-fuzz-dyn-" + std::to_string(getpid()));
    std::filesystem::create_directories(base + "/Brannox/EFX");
    setenv("XDG_CONFIG_HOME", base.c_str(), 1);
    return base + "/Brannox/EFX/";
  }();
  return folder;
}

}  // namespace

// Byte 0 picks the plug-in, byte 1 how the rest arrives: as a program chunk,
// a bank chunk, or the default bank file that open reads.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const Plugin& plugin = kPlugins[data[0] % 5];
  const int how = data[1] % 3;
  const std::vector<std::uint8_t> body(data + 2, data + size);
  const std::string file = PresetFolder() + plugin.bankFile;
  if (how == 2) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(body.data(), 1, body.size(), f);
    std::fclose(f);
  }
  TestHost host;
  if (!host.Create(plugin.entry)) std::abort();
  host.Dispatch(effOpen);
  if (how != 2) host.SetChunk(body, how == 0);
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  host.Dispatch(effSetBlockSize, 0, 64);
  host.Resume();
  std::vector<float> l(96, 0.5f), r(96, -0.5f);
  host.Process(l, r);
  if (how == 2) std::remove(file.c_str());
  return 0;
}
