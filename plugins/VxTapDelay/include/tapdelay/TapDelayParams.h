// The six-tap delay's parameter indices, range rows, names and the program
// record's order of the filter block.
#pragma once

#include <cstdint>

#include "framework/ParamRange.h"

namespace tapdelay {

constexpr int32_t kTaps = 6;
constexpr int32_t kNumParams = 62;
constexpr int32_t kNumPrograms = 64;

enum Param : int32_t {
  kOnOff = 0,
  kOutput = 1,
  kInput = 2,
  kDelayTime = 3,     // + tap
  kDelayGain = 9,     // + tap
  kDelayPan = 15,     // + tap
  kDelayOn = 21,      // + tap
  kFilterCutoff = 27, // + tap
  kFilterType = 33,   // + tap
  kFilterGain = 39,   // + tap
  kFilterQ = 45,      // + tap
  kFilterOn = 51,     // + tap
  kFeedbackOn = 57,
  kFeedback = 58,
  kBalance = 59,
  kTempoSync = 60,
  kSyncNote = 61,
};

// The filter types' and sync notes' texts, each list ending in null.
extern const char* const kFilterTypeNames[4];
extern const char* const kSyncNoteNames[5];

// The tables, built once on first use (the names carry the tap numbers 0..5).
const framework::ParamRange* Ranges();
const float* Defaults();
const char* const* Names();
const char* const* Labels();

// Where a parameter sits in the 276-byte program record (in floats): the
// filter block is stored type, on/off, gain, Q.
int32_t RecordSlotOf(int32_t index);

}  // namespace tapdelay
