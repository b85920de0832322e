// Arbitrary bytes as a bank chunk, a program chunk or a default bank file of
// the mid/side equaliser; the first byte picks the way in. Afterwards the
// plug-in must still describe and process its values, keep its latency and
// hand back chunks of its sizes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AMidSideGainEQ.h"
#include "TestHost.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/fuzz-midside-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    setenv("XDG_CONFIG_HOME", pattern, 1);
    return std::string(pattern) + "/";
  }();
  return folder;
}

void Exercise(TestHost& host, int32_t latency) {
  AEffect* e = host.effect();
  for (int32_t i = 0; i < e->numParams; ++i) {
    host.DispatchText(effGetParamDisplay, i);
    host.DispatchText(effGetParamName, i);
  }
  std::vector<float> l(300), r(300);
  for (size_t i = 0; i < l.size(); ++i) l[i] = r[i] = (i % 17 == 0) ? 0.9f : -0.1f;
  host.Process(l, r);
  for (float v : l)
    if (!(v == v)) std::abort();
  std::vector<double> dl(40, 0.25), dr(40, -0.25);
  host.ProcessDouble(dl, dr);
  if (host.GetChunk(false).size() != 3328 || host.GetChunk(true).size() != 104) std::abort();
  const intptr_t program = host.Dispatch(effGetProgram);
  if (program < 0 || program >= e->numPrograms) std::abort();
  if (e->initialDelay != latency) std::abort();
}

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<AMidSideGainEQ>(host); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int way = data[0] % 3;
  const std::vector<uint8_t> payload(data + 1, data + size);
  const std::string bankPath = Folder() + "MidSideGainEQDef.fxb";
  if (way == 2) {
    std::FILE* f = std::fopen(bankPath.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (!payload.empty()) std::fwrite(payload.data(), 1, payload.size(), f);
    std::fclose(f);
  }
  {
    TestHost host;
    host.SetDirectory(Folder());
    if (!host.Create(&Entry)) std::abort();
    host.Dispatch(effOpen);
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    host.Dispatch(effSetBlockSize, 0, 128);
    host.Resume();
    const int32_t latency = host.effect()->initialDelay;
    if (way == 0) host.SetChunk(payload, false);
    if (way == 1) host.SetChunk(payload, true);
    Exercise(host, latency);
  }
  if (way == 2) unlink(bankPath.c_str());
  return 0;
}
