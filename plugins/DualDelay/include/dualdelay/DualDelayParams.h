// The dual delay's parameter rows, value lists and note lengths.
#pragma once

#include <cstdint>

#include "framework/CParamValue.h"
#include "framework/ParamRange.h"

namespace dualdelay {

enum Param : int32_t {
  kOnOff = 0,
  kOutputLevel,
  kInputLevel,
  kInputSelL,
  kInputSelR,
  kDelayOnL,
  kTimeModeL,
  kDelayTimeL,
  kBpmL,
  kNoteL,
  kFeedbackL,
  kFeedbackToRight,
  kWetL,
  kPanL,
  kDelayOnR,
  kTimeModeR,
  kDelayTimeR,
  kBpmR,
  kNoteR,
  kFeedbackR,
  kFeedbackToLeft,
  kWetR,
  kPanR,
  kHpfOn,
  kHpfFreq,
  kLpfOn,
  kLpfFreq,
  kLink,
  kNumParams
};

// Editor-only linear gain records behind the two level parameters.
constexpr int32_t kOutputGainId = 1000;
constexpr int32_t kInputGainId = 1001;

constexpr int32_t kNumPrograms = 32;
constexpr int32_t kLineParams = kDelayOnR - kDelayOnL;  // a right-line index is the left one plus this

enum TimeMode : int32_t { kModeMs = 0, kModeBpm = 1, kModeHost = 2 };

extern const framework::ParamDescriptor kDescriptors[kNumParams];
extern const framework::ParamDescriptor kOutputGainDescriptor;
extern const framework::ParamDescriptor kInputGainDescriptor;
extern const framework::ParamRange kRanges[kNumParams];
extern const float kDefaults[kNumParams];
extern const char* const kNames[kNumParams];
extern const char* const kLabels[kNumParams];

// Entries of list k, null-terminated.
const char* const* ValueList(int32_t k);
// Note lengths in ticks of 480 per quarter note.
extern const int32_t kNoteTicks[10];

}  // namespace dualdelay
