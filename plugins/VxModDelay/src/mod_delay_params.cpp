#include "moddelay/ModDelayParams.h"

namespace moddelay {

const framework::ParamDescriptor kDescriptors[kNumParams] = {
    {0, "ON/OFF", 0, 1, 1, 0, 1, 0, ""},
    {1, "Output Leve", -593, 60, 0, 1, 0, -1, "dB"},
    {2, "Iutput Leve", -593, 0, 0, 1, 0, -1, "dB"},
    {3, "DelayTime", 0, 8000, 0, 0, 0, -1, "ms"},
    {4, "FeedBack", 0, 1000, 0, 1, 0, -1, "%"},
    {5, "Balance", 0, 1000, 500, 1, 0, -1, "%"},
    {6, "Depth", 0, 1000, 0, 1, 0, -1, "%"},
    {7, "Rate", 1, 100, 1, 1, 0, -1, "Hz"},
    {8, "HPF ON", 0, 1, 0, 0, 1, 0, ""},
    {9, "LPF ON", 0, 1, 0, 0, 1, 0, ""},
    {10, "HPF FREQ", 20, 20000, 20, 0, 0, -1, "Hz"},
    {11, "LPF FREQ", 20, 20000, 20000, 0, 0, -1, "Hz"},
    {12, "TimeMode", 0, 2, 0, 0, 1, 1, ""},
    {13, "Note", 0, 9, 6, 0, 1, 2, ""},
    {14, "BPM", 300, 5000, 1200, 1, 0, -1, ""},
};

const framework::ParamDescriptor kOutputGainDescriptor = {kOutputGainId, "", 1, 2000, 1000, 3, 0, -1, ""};
const framework::ParamDescriptor kInputGainDescriptor = {kInputGainId, "", 1, 1000, 1000, 3, 0, -1, ""};

#define ROW(i) \
  {double(kDescriptors[i].min), double(kDescriptors[i].max), double(kDescriptors[i].defaultValue), kDescriptors[i].stepped}
const framework::ParamRange kRanges[kNumParams] = {ROW(0), ROW(1), ROW(2),  ROW(3),  ROW(4),  ROW(5),  ROW(6), ROW(7),
                                                   ROW(8), ROW(9), ROW(10), ROW(11), ROW(12), ROW(13), ROW(14)};
#undef ROW

namespace {

float DefaultOf(int32_t i) {
  framework::CParamValue p;
  p.Assign(kDescriptors[i]);
  return p.value;
}

}  // namespace

const float kDefaults[kNumParams] = {DefaultOf(0),  DefaultOf(1),  DefaultOf(2),  DefaultOf(3), DefaultOf(4),
                                     DefaultOf(5),  DefaultOf(6),  DefaultOf(7),  DefaultOf(8), DefaultOf(9),
                                     DefaultOf(10), DefaultOf(11), DefaultOf(12), DefaultOf(13), DefaultOf(14)};

const char* const kNames[kNumParams] = {
    kDescriptors[0].name,  kDescriptors[1].name,  kDescriptors[2].name,  kDescriptors[3].name,  kDescriptors[4].name,
    kDescriptors[5].name,  kDescriptors[6].name,  kDescriptors[7].name,  kDescriptors[8].name,  kDescriptors[9].name,
    kDescriptors[10].name, kDescriptors[11].name, kDescriptors[12].name, kDescriptors[13].name, kDescriptors[14].name};

const char* const kLabels[kNumParams] = {
    kDescriptors[0].label,  kDescriptors[1].label,  kDescriptors[2].label,  kDescriptors[3].label,
    kDescriptors[4].label,  kDescriptors[5].label,  kDescriptors[6].label,  kDescriptors[7].label,
    kDescriptors[8].label,  kDescriptors[9].label,  kDescriptors[10].label, kDescriptors[11].label,
    kDescriptors[12].label, kDescriptors[13].label, kDescriptors[14].label};

const char* const* ValueList(int32_t k) {
  static const char* const kOnOff[] = {"OFF", "ON", nullptr};
  static const char* const kModes[] = {"MS", "BPM", "HOST", nullptr};
  static const char* const kNotes[] = {"1/64", "1/32", "1/16", "1/8 T", "1/8", "1/4 T", "1/4", "1/2 T", "1/2", "1 Bar", nullptr};
  switch (k) {
    case 0: return kOnOff;
    case 1: return kModes;
    case 2: return kNotes;
    default: return nullptr;
  }
}

const int32_t kNoteTicks[10] = {30, 60, 120, 160, 240, 320, 480, 640, 960, 1920};

}  // namespace moddelay
