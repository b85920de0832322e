#include "dualdelay/DualDelayParams.h"

namespace dualdelay {

const framework::ParamDescriptor kDescriptors[kNumParams] = {
    {0, "ON/OFF", 0, 1, 1, 0, 1, 0, ""},
    {1, "Output Leve", -593, 60, 0, 1, 0, -1, "dB"},
    {2, "Iutput Leve", -593, 0, 0, 1, 0, -1, "dB"},
    {3, "InputSel-L", 0, 2, 0, 0, 1, 3, ""},
    {4, "InputSel-R", 0, 2, 1, 0, 1, 3, ""},
    {5, "DelayL ON/OFF", 0, 1, 1, 0, 1, 0, ""},
    {6, "TimeMode L", 0, 2, 0, 0, 1, 1, ""},
    {7, "DelayTimeL", 0, 8000, 0, 0, 0, -1, "ms"},
    {8, "BPM L", 300, 5000, 1200, 1, 0, -1, ""},
    {9, "Note L", 0, 9, 6, 0, 1, 2, ""},
    {10, "FeedBack L", 0, 1000, 0, 1, 0, -1, "%"},
    {11, "FeedBackToRigtht", 0, 1000, 0, 1, 0, -1, "%"},
    {12, "Wet L", 0, 1000, 500, 1, 0, -1, "%"},
    {13, "Pan L", 0, 1000, 0, 1, 0, -1, ""},
    {14, "DelayR ON/OFF", 0, 1, 1, 0, 1, 0, ""},
    {15, "TimeMode R", 0, 2, 0, 0, 1, 1, ""},
    {16, "DelayTimeR", 0, 8000, 0, 0, 0, -1, "ms"},
    {17, "BPM R", 300, 5000, 1200, 1, 0, -1, ""},
    {18, "Note R", 0, 9, 6, 0, 1, 2, ""},
    {19, "FeedBack R", 0, 1000, 0, 1, 0, -1, "%"},
    {20, "FeedBackToLeft", 0, 1000, 0, 1, 0, -1, "%"},
    {21, "Wet R", 0, 1000, 500, 1, 0, -1, "%"},
    {22, "Pan R", 0, 1000, 1000, 1, 0, -1, ""},
    {23, "HPF ON/OFF", 0, 1, 0, 0, 1, 0, ""},
    {24, "HPF", 20, 20000, 20, 0, 0, -1, "Hz"},
    {25, "LPF ON/OFF", 0, 1, 0, 0, 1, 0, ""},
    {26, "LPF", 20, 20000, 20000, 0, 0, -1, "Hz"},
    {27, "Link", 0, 1, 0, 0, 1, 0, ""},
};

const framework::ParamDescriptor kOutputGainDescriptor = {kOutputGainId, "", 1, 2000, 1000, 3, 0, -1, ""};
const framework::ParamDescriptor kInputGainDescriptor = {kInputGainId, "", 1, 1000, 1000, 3, 0, -1, ""};

const framework::ParamRange kRanges[kNumParams] = {
#define ROW(i) {double(kDescriptors[i].min), double(kDescriptors[i].max), double(kDescriptors[i].defaultValue), kDescriptors[i].stepped}
    ROW(0),  ROW(1),  ROW(2),  ROW(3),  ROW(4),  ROW(5),  ROW(6),  ROW(7),  ROW(8),  ROW(9),
    ROW(10), ROW(11), ROW(12), ROW(13), ROW(14), ROW(15), ROW(16), ROW(17), ROW(18), ROW(19),
    ROW(20), ROW(21), ROW(22), ROW(23), ROW(24), ROW(25), ROW(26), ROW(27),
#undef ROW
};

namespace {

float DefaultOf(int32_t i) {
  framework::CParamValue p;
  p.Assign(kDescriptors[i]);
  return p.value;
}

}  // namespace

const float kDefaults[kNumParams] = {
    DefaultOf(0),  DefaultOf(1),  DefaultOf(2),  DefaultOf(3),  DefaultOf(4),  DefaultOf(5),  DefaultOf(6),
    DefaultOf(7),  DefaultOf(8),  DefaultOf(9),  DefaultOf(10), DefaultOf(11), DefaultOf(12), DefaultOf(13),
    DefaultOf(14), DefaultOf(15), DefaultOf(16), DefaultOf(17), DefaultOf(18), DefaultOf(19), DefaultOf(20),
    DefaultOf(21), DefaultOf(22), DefaultOf(23), DefaultOf(24), DefaultOf(25), DefaultOf(26), DefaultOf(27),
};

const char* const kNames[kNumParams] = {
    kDescriptors[0].name,  kDescriptors[1].name,  kDescriptors[2].name,  kDescriptors[3].name,
    kDescriptors[4].name,  kDescriptors[5].name,  kDescriptors[6].name,  kDescriptors[7].name,
    kDescriptors[8].name,  kDescriptors[9].name,  kDescriptors[10].name, kDescriptors[11].name,
    kDescriptors[12].name, kDescriptors[13].name, kDescriptors[14].name, kDescriptors[15].name,
    kDescriptors[16].name, kDescriptors[17].name, kDescriptors[18].name, kDescriptors[19].name,
    kDescriptors[20].name, kDescriptors[21].name, kDescriptors[22].name, kDescriptors[23].name,
    kDescriptors[24].name, kDescriptors[25].name, kDescriptors[26].name, kDescriptors[27].name,
};

const char* const kLabels[kNumParams] = {
    kDescriptors[0].label,  kDescriptors[1].label,  kDescriptors[2].label,  kDescriptors[3].label,
    kDescriptors[4].label,  kDescriptors[5].label,  kDescriptors[6].label,  kDescriptors[7].label,
    kDescriptors[8].label,  kDescriptors[9].label,  kDescriptors[10].label, kDescriptors[11].label,
    kDescriptors[12].label, kDescriptors[13].label, kDescriptors[14].label, kDescriptors[15].label,
    kDescriptors[16].label, kDescriptors[17].label, kDescriptors[18].label, kDescriptors[19].label,
    kDescriptors[20].label, kDescriptors[21].label, kDescriptors[22].label, kDescriptors[23].label,
    kDescriptors[24].label, kDescriptors[25].label, kDescriptors[26].label, kDescriptors[27].label,
};

const char* const* ValueList(int32_t k) {
  static const char* const kOnOff[] = {"OFF", "ON", nullptr};
  static const char* const kModes[] = {"MS", "BPM", "HOST", nullptr};
  static const char* const kNotes[] = {"1/64", "1/32", "1/16", "1/8 T", "1/8", "1/4 T", "1/4", "1/2 T", "1/2", "1 Bar", nullptr};
  static const char* const kSources[] = {"Left", "Right", "L + R", nullptr};
  switch (k) {
    case 0: return kOnOff;
    case 1: return kModes;
    case 2: return kNotes;
    case 3: return kSources;
    default: return nullptr;
  }
}

const int32_t kNoteTicks[10] = {30, 60, 120, 160, 240, 320, 480, 640, 960, 1920};

}  // namespace dualdelay
