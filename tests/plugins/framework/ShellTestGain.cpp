#include "ShellTestGain.h"

#include <cmath>

namespace {

const framework::ParamRange kRanges[] = {{0.0, 1.0, 0.0, 1}, {-24.0, 24.0, 0.0, 0}};
const float kDefaults[] = {1.0f, 0.5f};
const char* const kNames[] = {"ON/OFF", "Gain"};
const char* const kLabels[] = {"", "dB"};

const framework::EffectIdentity kIdentity = {
    "ShellTestGainDef.fxb", "ShellTestGain", ShellTestGain::kUniqueId, 1000, 1, 4, 2, 2, {kRanges, 2},
    kDefaults,              kNames,          kLabels,                  false};

framework::EffectIdentity MakeLegacy() {
  framework::EffectIdentity identity = kIdentity;
  identity.searchLegacyFolder = true;
  return identity;
}

}  // namespace

ShellTestGain::ShellTestGain(audioMasterCallback host) : EffectShell(host, kIdentity) {}
ShellTestGain::ShellTestGain(audioMasterCallback host, const framework::EffectIdentity& identity)
    : EffectShell(host, identity) {}

const framework::EffectIdentity& ShellTestGain::LegacyIdentity() {
  static const framework::EffectIdentity identity = MakeLegacy();
  return identity;
}

void ShellTestGain::ApplyParameter(int32_t index, float) {
  if (index != 1) return;
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  gain_ = static_cast<float>(std::pow(10.0, Real(1) / 20.0));
}

void ShellTestGain::ProcessBlock(float** inputs, float** outputs, int32_t frames) {
  const float g = Live(0) >= 0.5f ? gain_ : 1.0f;
  for (int32_t c = 0; c < 2; ++c)
    for (int32_t i = 0; i < frames; ++i) outputs[c][i] = inputs[c][i] * g;
}
