// Each reverb's chunks and default bank file through the test host: the
// first byte picks the plug-in and the path, the rest is the chunk or file.
// Nothing larger than the plug-in's own bank is taken, the current program
// stays in range, and the bank handed back keeps its size.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzFolder.h"
#include "TestHost.h"
#include "framework/EffectShell.h"
#include "impulsereverb/ImpulseReverbEffect.h"
#include "reverb/ReverbEffect.h"
#include "reverbb/ReverbBEffect.h"

namespace {

struct Plugin {
  TestHost host;
  const char* bankFile;
  int32_t bankBytes;
};

Plugin* Make(VstPluginEntry entry, const char* bankFile, int32_t bankBytes, const std::string& folder) {
  auto* p = new Plugin{{}, bankFile, bankBytes};
  p->host.SetDirectory(folder);
  if (!p->host.Create(entry)) std::abort();
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzFolder folder;
  static const int prepared = [] {
    setenv("XDG_CONFIG_HOME", (folder.path() + "appdata").c_str(), 1);
    return 0;
  }();
  (void)prepared;
  static Plugin* plugins[3] = {
      Make(&framework::CreateEffect<impulsereverb::AImpulseReverb>, impulsereverb::kBankFileName,
           impulsereverb::kBankBytes, folder.path()),
      Make(&framework::CreateEffect<reverb::AReverb>, "RevDef.fxb", 2048, folder.path()),
      Make(&framework::CreateEffect<reverbb::AReverbB>, reverbb::kBankFileName, reverbb::kBankBytes, folder.path())};
  if (size < 1) return 0;
  Plugin& p = *plugins[(data[0] & 3) % 3];
  const int path = (data[0] >> 2) % 3;
  std::vector<uint8_t> body(data + 1, data + size);
  if (path == 0 || path == 1) {
    p.host.SetChunk(body, path == 1);
  } else {
    folder.Put(p.bankFile, body.data(), body.size());
    p.host.Dispatch(effOpen);
  }
  const std::vector<uint8_t> bank = p.host.GetChunk(false);
  if (static_cast<int32_t>(bank.size()) != p.bankBytes) std::abort();
  const intptr_t current = p.host.Dispatch(effGetProgram);
  if (current < 0 || current >= 32) std::abort();
  char name[64];
  p.host.Dispatch(effGetProgramName, 0, 0, name);
  if (std::strlen(name) > 23) std::abort();
  std::vector<float> l(64, 0.25f), r(64, -0.25f);
  p.host.Process(l, r);
  return 0;
}
