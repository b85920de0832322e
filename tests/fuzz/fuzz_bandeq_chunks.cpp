// Arbitrary bytes as a bank chunk, a program chunk or a default bank file of
// one of the four band EQ and filter plug-ins. The first byte picks the
// plug-in (low two bits) and the way in; afterwards the plug-in must still
// describe, show and process its values and hand back chunks of its sizes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AEQ2Band.h"
#include "AFilter.h"
#include "AGraphEQ.h"
#include "AMultiVivaDA.h"
#include "TestHost.h"

namespace {

struct Plugin {
  VstPluginEntry entry;
  const char* bankFile;
  size_t record;
  size_t bank;
  int32_t uniqueId;
};

const Plugin kPlugins[] = {
    {&framework::CreateEffect<AEQ2Band>, "TwoVivaDADef.fxb", 72, 4608, AEQ2Band::kUniqueId},
    {&framework::CreateEffect<AGraphEQ>, "GraphEQDef.fxb", 160, 5120, AGraphEQ::kUniqueId},
    {&framework::CreateEffect<AMultiVivaDA>, "SixVivaDADef.fxb", 160, 10240, AMultiVivaDA::kUniqueId},
    {&framework::CreateEffect<AFilter>, "FilterDef.fxb", 48, 1536, AFilter::kUniqueId},
};

const std::string& Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/fuzz-bandeq-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    // Nothing from the user's own preset folder.
    setenv("XDG_CONFIG_HOME", pattern, 1);
    return std::string(pattern) + "/";
  }();
  return folder;
}

void Exercise(TestHost& host, const Plugin& plugin) {
  AEffect* e = host.effect();
  for (int32_t i = 0; i < e->numParams; ++i) {
    host.DispatchText(effGetParamDisplay, i);
    host.DispatchText(effGetParamName, i);
  }
  std::vector<float> l(300), r(300);
  for (size_t i = 0; i < l.size(); ++i) l[i] = r[i] = (i % 17 == 0) ? 0.9f : -0.1f;
  host.Process(l, r);
  std::vector<double> dl(40, 0.25), dr(40, -0.25);
  host.ProcessDouble(dl, dr);
  if (host.GetChunk(false).size() != plugin.bank || host.GetChunk(true).size() != plugin.record) std::abort();
  const intptr_t program = host.Dispatch(effGetProgram);
  if (program < 0 || program >= e->numPrograms) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Plugin& plugin = kPlugins[data[0] & 3];
  const int way = (data[0] >> 2) % 3;
  const std::vector<uint8_t> payload(data + 1, data + size);
  const std::string bankPath = Folder() + plugin.bankFile;
  if (way == 2) {
    std::FILE* f = std::fopen(bankPath.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (!payload.empty()) std::fwrite(payload.data(), 1, payload.size(), f);
    std::fclose(f);
  }
  {
    TestHost host;
    host.SetDirectory(Folder());
    if (!host.Create(plugin.entry)) std::abort();
    host.Dispatch(effOpen);
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    host.Dispatch(effSetBlockSize, 0, 128);
    host.Resume();
    if (way == 0) host.SetChunk(payload, false);
    if (way == 1) host.SetChunk(payload, true);
    Exercise(host, plugin);
  }
  if (way == 2) unlink(bankPath.c_str());
  return 0;
}
