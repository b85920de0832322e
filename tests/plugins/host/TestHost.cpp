#include "TestHost.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace {

std::mutex g_hostsLock;
std::map<AEffect*, TestHost*> g_hosts;
// The host whose entry call is running: the effect is not known yet then.
thread_local TestHost* t_loadingHost = nullptr;

}  // namespace

TestHost::TestHost() = default;

TestHost::~TestHost() { Unload(); }

audioMasterCallback TestHost::Callback() { return &TestHost::HostEntry; }

intptr_t TestHost::HostEntry(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  TestHost* host = nullptr;
  {
    std::lock_guard<std::mutex> hold(g_hostsLock);
    auto it = g_hosts.find(effect);
    if (it != g_hosts.end()) host = it->second;
  }
  if (host == nullptr) host = t_loadingHost;
  if (host == nullptr) return opcode == audioMasterVersion ? 2400 : 0;
  return host->Answer(opcode, index, value, ptr, opt);
}

intptr_t TestHost::Answer(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  calls_.push_back({opcode, index, value, opt});
  switch (opcode) {
    case audioMasterVersion: return versionAnswer;
    case audioMasterGetDirectory:
      return reportDirectory ? reinterpret_cast<intptr_t>(directory_.c_str()) : 0;
    case audioMasterTempoAt: return tempoAnswer;
    case audioMasterGetSampleRate: return 44100;
    case audioMasterGetBlockSize: return 512;
    case audioMasterGetVendorString:
    case audioMasterGetProductString:
      if (ptr != nullptr) {
        static const char kName[] = "QA test host";
        for (size_t i = 0; i < sizeof kName; ++i) static_cast<char*>(ptr)[i] = kName[i];
      }
      return 1;
    default: (void)index; (void)value; (void)opt; return 0;
  }
}

bool TestHost::Create(VstPluginEntry entry) {
  t_loadingHost = this;
  AEffect* e = entry(&TestHost::HostEntry);
  t_loadingHost = nullptr;
  if (e == nullptr || e->magic != kEffectMagic) {
    loadError_ = "entry returned no effect";
    return false;
  }
  effect_ = e;
  std::lock_guard<std::mutex> hold(g_hostsLock);
  g_hosts[e] = this;
  return true;
}

bool TestHost::Load(const std::string& modulePath) {
  module_ = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module_ == nullptr) {
    loadError_ = dlerror();
    return false;
  }
  void* symbol = dlsym(module_, "VSTPluginMain");
  if (symbol == nullptr) symbol = dlsym(module_, "main");
  if (symbol == nullptr) {
    loadError_ = "no entry point";
    return false;
  }
  return Create(reinterpret_cast<VstPluginEntry>(symbol));
}

void TestHost::Unload() {
  if (effect_ != nullptr) {
    effect_->dispatcher(effect_, effClose, 0, 0, nullptr, 0.0f);
    std::lock_guard<std::mutex> hold(g_hostsLock);
    g_hosts.erase(effect_);
    effect_ = nullptr;
  }
  if (module_ != nullptr) {
    dlclose(module_);
    module_ = nullptr;
  }
}

intptr_t TestHost::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

std::string TestHost::DispatchText(int32_t opcode, int32_t index) {
  char text[256] = {};
  Dispatch(opcode, index, 0, text);
  return text;
}

std::vector<uint8_t> TestHost::GetChunk(bool program) {
  void* data = nullptr;
  const intptr_t size = Dispatch(effGetChunk, program ? 1 : 0, 0, &data);
  if (data == nullptr || size <= 0) return {};
  const auto* bytes = static_cast<const uint8_t*>(data);
  return std::vector<uint8_t>(bytes, bytes + size);
}

void TestHost::SetChunk(const std::vector<uint8_t>& chunk, bool program) {
  std::vector<uint8_t> copy = chunk;
  Dispatch(effSetChunk, program ? 1 : 0, static_cast<intptr_t>(copy.size()), copy.data());
}

void TestHost::Process(std::vector<float>& left, std::vector<float>& right) {
  std::vector<float> inL = left, inR = right;
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {left.data(), right.data()};
  effect_->processReplacing(effect_, in, out, static_cast<int32_t>(left.size()));
}

void TestHost::ProcessDouble(std::vector<double>& left, std::vector<double>& right) {
  std::vector<double> inL = left, inR = right;
  double* in[2] = {inL.data(), inR.data()};
  double* out[2] = {left.data(), right.data()};
  effect_->processDoubleReplacing(effect_, in, out, static_cast<int32_t>(left.size()));
}

std::vector<HostCallRecord> TestHost::CallsOf(int32_t opcode) const {
  std::vector<HostCallRecord> out;
  for (const HostCallRecord& c : calls_)
    if (c.opcode == opcode) out.push_back(c);
  return out;
}
