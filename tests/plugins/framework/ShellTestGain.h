// The shell's own test plug-in: a power switch and a gain in dB, four
// programs whose records hold the two values in reverse order.
#pragma once

#include <vector>

#include "framework/EffectShell.h"

class ShellTestGain : public framework::EffectShell {
 public:
  static constexpr int32_t kUniqueId = vst2::FourCC('Q', 'A', 't', 'g');
  explicit ShellTestGain(audioMasterCallback host);
  // Also searches the legacy preset folder, as the older plug-ins do.
  static const framework::EffectIdentity& LegacyIdentity();

  std::vector<int32_t> messages;  // string ids shown to the user
  int resets = 0;

 protected:
  ShellTestGain(audioMasterCallback host, const framework::EffectIdentity& identity);
  int32_t RecordSlot(int32_t index) const override { return 1 - index; }
  void ApplyParameter(int32_t index, float value) override;
  void ProcessBlock(float** inputs, float** outputs, int32_t frames) override;
  void ResetDsp() override { ++resets; }
  void ShowMessage(int32_t id) override { messages.push_back(id); }

 private:
  float gain_ = 1.0f;
};

class ShellTestGainLegacy : public ShellTestGain {
 public:
  explicit ShellTestGainLegacy(audioMasterCallback host) : ShellTestGain(host, LegacyIdentity()) {}
};
