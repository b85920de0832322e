#include "tapdelay/TapDelayParams.h"

#include <string>

namespace tapdelay {

const char* const kFilterTypeNames[4] = {"L-SH", "PK", "H-SH", nullptr};
const char* const kSyncNoteNames[5] = {"Quarter", "8th", "16th", "32th", nullptr};

namespace {

struct Tables {
  framework::ParamRange ranges[kNumParams];
  float defaults[kNumParams];
  std::string names[kNumParams];
  const char* namePointers[kNumParams];
  const char* labels[kNumParams];
};

void Row(Tables& t, int32_t i, const std::string& name, const char* label, double min, double max, double def,
         int32_t stepped) {
  t.ranges[i] = {min, max, def, stepped};
  t.names[i] = name;
  t.labels[i] = label;
  const double n = stepped != 0 ? def / (max - min) : (def - min) / (max - min);
  t.defaults[i] = static_cast<float>(n);
}

Tables Build() {
  Tables t{};
  Row(t, kOnOff, "ON/OFF", "", 0, 1, 1, 1);
  Row(t, kOutput, "Output", "dB", 0.001, 2.0, 1.0, 0);
  Row(t, kInput, "Input", "dB", 0.001, 1.0, 1.0, 0);
  for (int32_t j = 0; j < kTaps; ++j) {
    const std::string n = std::to_string(j);
    Row(t, kDelayTime + j, "DelayTime" + n, "ms", 0, 4000, 10, 0);
    Row(t, kDelayGain + j, "DelayGain" + n, "dB", 0.001, 2.0, 0.5, 0);
    Row(t, kDelayPan + j, "DelayPan" + n, "", 0, 100, 50, 0);
    Row(t, kDelayOn + j, "DelayON/OFF" + n, "", 0, 1, j == 0 ? 1 : 0, 1);
    Row(t, kFilterCutoff + j, "FilterCutoff" + n, "Hz", 20, 20000, 1000, 0);
    Row(t, kFilterType + j, "FilterType" + n, "", 0, 2, 0, 1);
    Row(t, kFilterGain + j, "FilterGain" + n, "dB", -12, 12, 0, 0);
    Row(t, kFilterQ + j, "FilterQ" + n, "", 0.3, 10, 1.0, 0);
    Row(t, kFilterOn + j, "FilterON/OFF" + n, "", 0, 1, 0, 1);
  }
  Row(t, kFeedbackOn, "FeedBackON/OFF", "", 0, 1, 0, 1);
  Row(t, kFeedback, "FeedBack", "%", 0, 100, 0, 0);
  Row(t, kBalance, "Balance", "%", 0, 100, 50, 0);
  Row(t, kTempoSync, "TempoSync", "", 0, 1, 0, 1);
  Row(t, kSyncNote, "SyncNote", "", 0, 3, 0, 1);
  for (int32_t i = 0; i < kNumParams; ++i) t.namePointers[i] = t.names[i].c_str();
  return t;
}

const Tables& Get() {
  static const Tables tables = Build();
  return tables;
}

}  // namespace

const framework::ParamRange* Ranges() { return Get().ranges; }
const float* Defaults() { return Get().defaults; }
const char* const* Names() { return Get().namePointers; }
const char* const* Labels() { return Get().labels; }

int32_t RecordSlotOf(int32_t index) {
  if (index >= kFilterGain && index < kFilterGain + kTaps) return 45 + (index - kFilterGain);
  if (index >= kFilterQ && index < kFilterQ + kTaps) return 51 + (index - kFilterQ);
  if (index >= kFilterOn && index < kFilterOn + kTaps) return 39 + (index - kFilterOn);
  return index;
}

}  // namespace tapdelay
