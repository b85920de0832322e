// A scripted VST 2 host for tests: loads a module with dlopen (or adopts an
// effect created in-process), answers the host callback from a script and
// records what the plug-in asks of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vst2/aeffect.h"

struct HostCallRecord {
  int32_t opcode;
  int32_t index;
  intptr_t value;
  float opt;
};

class TestHost {
 public:
  TestHost();
  ~TestHost();
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  // What the callback answers.
  intptr_t versionAnswer = 2400;
  bool reportDirectory = true;
  intptr_t tempoAnswer = 0;  // audioMasterTempoAt: beats per minute x 10000
  void SetDirectory(const std::string& folder) { directory_ = folder; }

  // Opens the module and calls its entry; false when either fails.
  bool Load(const std::string& modulePath);
  // The callback to hand an entry function called in-process.
  static audioMasterCallback Callback();
  // Runs entry with this host's callback (in-process plug-ins).
  bool Create(VstPluginEntry entry);
  // Sends effClose (which deletes the effect) and closes the module.
  void Unload();

  AEffect* effect() const { return effect_; }
  const std::string& loadError() const { return loadError_; }

  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);
  std::string DispatchText(int32_t opcode, int32_t index = 0);
  void Resume() { Dispatch(effMainsChanged, 0, 1); }
  void Suspend() { Dispatch(effMainsChanged, 0, 0); }
  void SetParameter(int32_t index, float value) { effect_->setParameter(effect_, index, value); }
  float GetParameter(int32_t index) { return effect_->getParameter(effect_, index); }
  std::vector<uint8_t> GetChunk(bool program);
  void SetChunk(const std::vector<uint8_t>& chunk, bool program);
  // Runs one replacing block over two channels in place.
  void Process(std::vector<float>& left, std::vector<float>& right);
  void ProcessDouble(std::vector<double>& left, std::vector<double>& right);

  const std::vector<HostCallRecord>& calls() const { return calls_; }
  std::vector<HostCallRecord> CallsOf(int32_t opcode) const;
  void ClearCalls() { calls_.clear(); }

 private:
  static intptr_t HostEntry(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
  intptr_t Answer(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

  void* module_ = nullptr;
  AEffect* effect_ = nullptr;
  std::string directory_;
  std::string loadError_;
  std::vector<HostCallRecord> calls_;
};
