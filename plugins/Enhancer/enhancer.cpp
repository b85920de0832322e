#include "Enhancer.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using framework::ParamRange;

constexpr ParamRange kRows[7] = {{0, 1, 1, 1},    {0.001, 2.0, 1, 0}, {0.001, 1.0, 1, 0}, {250, 2000, 0, 0},
                                 {0, 12, 0, 0},   {1, 10, 0, 0},      {0, 100, 0, 0}};
constexpr float kDefaults[7] = {1.0f, 0.4997499f, 1.0f, 0.0f, 0.0f, 0.0f, 0.5f};
const char* const kNames[7] = {"ON/OFF", "Output", "Input", "Frequency", "LowBoost", "Depth", "Mix"};
const char* const kLabels[7] = {"", "dB", "dB", "Hz", "dB", "", "%"};

const framework::EffectIdentity kIdentity = {
    "EnhancerDef.fxb", "Enhancer", Enhancer::kUniqueId, 1000, 1, 32, 7, 7, {kRows, 7}, kDefaults, kNames, kLabels,
    false};

// Truncation toward zero that stays defined for any host value: NaN gives 0,
// values past the 32-bit range its ends.
int32_t Truncate(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

}  // namespace

Enhancer::Enhancer(audioMasterCallback host) : EffectShell(host, kIdentity) {}

int32_t Enhancer::Fixed(double real) { return Truncate(real * 65536.0); }

double Enhancer::LevelDb(int32_t index) const {
  return std::clamp(6.0 * std::log2(Real(index)), -100.0, index == kOutput ? 6.0 : 0.0);
}

// Every reset renews the filters with zero state.
void Enhancer::ResetDsp() { engine_.SetFormat(Format(), getBlockSize()); }

void Enhancer::suspend() {
  engine_.SetEnabled(0);
  EffectShell::suspend();
}

void Enhancer::resume() {
  engine_.SetEnabled(1);
  EffectShell::resume();
}

// The levels reach the engine in dB made as 6 x log2 of the gain, which the
// engine turns back as 10^(L/20): the applied gain is the value^0.9966.
void Enhancer::ApplyParameter(int32_t index, float value) {
  switch (index) {
    case kOnOff: engine_.SetEnabled(Truncate(value)); break;
    case kOutput: engine_.SetOutputGain(Fixed(LevelDb(kOutput))); break;
    case kInput: engine_.SetInputGain(Fixed(LevelDb(kInput))); break;
    case kFrequency: engine_.SetFrequency(Fixed(Real(index))); break;
    case kLowBoost: engine_.SetLowBoost(Fixed(Real(index))); break;
    case kDepth: engine_.SetDepth(Fixed(Real(index))); break;
    case kMix: engine_.SetMix(Fixed(Real(index))); break;
    default: break;
  }
}

void Enhancer::getParameterDisplay(int32_t index, char* text) {
  if (index < 0 || index >= kIdentity.numParams) return;
  char buffer[32];
  if (index == kOnOff) {
    std::snprintf(buffer, sizeof buffer, "%s", Live(index) == 1.0f ? "ON" : "OFF");
  } else if (index == kOutput || index == kInput) {
    std::snprintf(buffer, sizeof buffer, "%.1f", LevelDb(index));
    if (strcasecmp(buffer, "-0.0") == 0) std::snprintf(buffer, sizeof buffer, "0.0");
  } else {
    std::snprintf(buffer, sizeof buffer, index == kDepth ? "%.2f" : "%.1f", Real(index));
  }
  vst2::CopyText(text, buffer, kVstMaxParamStrLen);
}

void Enhancer::ProcessBlock(float** inputs, float** outputs, int32_t frames) {
  engine_.Process(inputs[0], inputs[1], outputs[0], outputs[1], frames);
}
