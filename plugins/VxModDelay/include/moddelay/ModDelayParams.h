// The modulation delay's parameter rows, value lists and note lengths.
#pragma once

#include <cstdint>

#include "framework/CParamValue.h"
#include "framework/ParamRange.h"

namespace moddelay {

enum Param : int32_t {
  kOnOff = 0,
  kOutputLevel,
  kInputLevel,
  kDelayTime,
  kFeedback,
  kBalance,
  kDepth,
  kRate,
  kHpfOn,
  kLpfOn,
  kHpfFreq,
  kLpfFreq,
  kTimeMode,
  kNote,
  kBpm,
  kNumParams
};

constexpr int32_t kOutputGainId = 1000;
constexpr int32_t kInputGainId = 1001;
constexpr int32_t kNumPrograms = 32;

enum TimeMode : int32_t { kModeMs = 0, kModeBpm = 1, kModeHost = 2 };

extern const framework::ParamDescriptor kDescriptors[kNumParams];
extern const framework::ParamDescriptor kOutputGainDescriptor;
extern const framework::ParamDescriptor kInputGainDescriptor;
extern const framework::ParamRange kRanges[kNumParams];
extern const float kDefaults[kNumParams];
extern const char* const kNames[kNumParams];
extern const char* const kLabels[kNumParams];

const char* const* ValueList(int32_t k);
extern const int32_t kNoteTicks[10];

}  // namespace moddelay
