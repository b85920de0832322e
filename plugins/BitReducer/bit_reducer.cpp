#include "BitReducer.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using framework::ParamRange;

constexpr ParamRange kRows[10] = {{0, 1, 1, 1}, {0.001, 2.0, 1, 0}, {0.001, 1.0, 1, 0}, {1, 64, 1, 0}, {4, 24, 1, 0},
                                  {0, 1, 1, 1}, {0, 1, 1, 1},       {0, 0, 0, 0},       {0, 0, 0, 0}, {0, 0, 0, 0}};
constexpr float kDefaults[7] = {1.0f, 0.4997499f, 1.0f, 0.0f, 0.6f, 0.0f, 0.0f};
const char* const kNames[7] = {"ON/OFF", "Output", "Input", "SampleDivide", "BitWidth", "Mode", "MONO"};
const char* const kLabels[7] = {"", "dB", "dB", "", "", "", ""};

const framework::EffectIdentity kIdentity = {
    "BitReducerDef.fxb", "BitReducer", BitReducer::kUniqueId, 1000, 1, 32, 7, 7, {kRows, 10}, kDefaults, kNames,
    kLabels,             false};

// Truncation toward zero that stays defined for any host value: NaN gives 0,
// values past the 32-bit range its ends.
int32_t Truncate(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

}  // namespace

BitReducer::BitReducer(audioMasterCallback host) : EffectShell(host, kIdentity) { setInitialDelay(64); }

double BitReducer::LevelDb(int32_t index) const {
  return std::clamp(6.0 * std::log2(Real(index)), -100.0, index == kOutput ? 6.0 : 0.0);
}

// SampleDivide and BitWidth are whole numbers; switches are on only at 1.0,
// and the display follows the same rule.
int32_t BitReducer::WholeValue(int32_t index) const {
  if (index == kSampleDivide) return Truncate(std::floor(1.0 + 63.0 * std::clamp(Live(index), 0.0f, 1.0f)));
  if (index == kBitWidth) return Truncate(std::floor(4.0 + 20.0 * std::clamp(Live(index), 0.0f, 1.0f)));
  return Truncate(Live(index));
}

void BitReducer::ApplyParameter(int32_t index, float) {
  switch (index) {
    case kOnOff: unit_.SetEnabled(WholeValue(index)); break;
    case kOutput: unit_.SetOutputGain(static_cast<float>(std::exp2(LevelDb(index) / 6.0))); break;
    case kInput: unit_.SetInputGain(static_cast<float>(std::exp2(LevelDb(index) / 6.0))); break;
    case kSampleDivide: unit_.SetSampleDivide(WholeValue(index)); break;
    case kBitWidth: unit_.SetBitWidth(WholeValue(index)); break;
    case kMode: unit_.SetMode(WholeValue(index)); break;
    case kMono: unit_.SetMono(WholeValue(index)); break;
    default: break;
  }
}

// Applies the record in its own order, MONO before Mode.
void BitReducer::setProgram(int32_t program) {
  if (program < 0 || program >= kIdentity.numPrograms) return;
  curProgram_ = program;
  const uint8_t* record = WorkingBank().data() + static_cast<size_t>(program) * static_cast<size_t>(RecordBytes());
  for (int32_t index : {kOnOff, kOutput, kInput, kSampleDivide, kBitWidth, kMono, kMode}) {
    float v = 0;
    std::memcpy(&v, record + 4 * RecordSlot(index), 4);
    setParameter(index, v);
  }
  InvalidateModifiedIndicator();
}

void BitReducer::suspend() {
  unit_.Reset();
  unit_.SetEnabled(0);
  EffectShell::suspend();
}

void BitReducer::resume() {
  unit_.ClearHold();
  unit_.SetEnabled(1);
  EffectShell::resume();
}

void BitReducer::getParameterDisplay(int32_t index, char* text) {
  if (index < 0 || index >= kIdentity.numParams) return;
  char buffer[32];
  if (index == kOnOff) {
    std::snprintf(buffer, sizeof buffer, "%s", Live(index) == 1.0f ? "ON" : "OFF");
  } else if (index == kOutput || index == kInput) {
    std::snprintf(buffer, sizeof buffer, "%.1f", LevelDb(index));
    if (strcasecmp(buffer, "-0.0") == 0) std::snprintf(buffer, sizeof buffer, "0.0");
  } else {
    std::snprintf(buffer, sizeof buffer, "%d", WholeValue(index));
  }
  vst2::CopyText(text, buffer, kVstMaxParamStrLen);
}

void BitReducer::ProcessBlock(float** inputs, float** outputs, int32_t frames) {
  unit_.Process(inputs[0], inputs[1], outputs[0], outputs[1], frames);
}
