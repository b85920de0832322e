#include "impulsereverb/ImpulseReverbParams.h"

namespace impulsereverb {

const framework::ParamDescriptor kDescriptors[kNumParams] = {
    {0, "ON/OFF", 0, 1, 1, 0, 1, 0, ""},
    {1, "Output Leve", -593, 120, 0, 1, 0, -1, "dB"},
    {2, "Iutput Leve", -593, 0, 0, 1, 0, -1, "dB"},
    {3, "Program", 0, 23, 0, 0, 1, 1, ""},
    {4, "IR Start", 0, 250, 0, 0, 0, -1, "ms"},
    {5, "ReverbTime", 0, 0, 0, 2, 0, -1, "s"},
    {6, "TimeRate", 25, 200, 100, 2, 0, -1, "%"},
    {7, "Balance", 0, 1000, 1000, 1, 0, -1, "%"},
    {8, "PreDelay", 0, 5000, 0, 1, 0, -1, "ms"},
    {9, "HPF ON", 0, 1, 0, 0, 1, -1, ""},
    {10, "EQ2 ON", 0, 1, 0, 0, 1, -1, ""},
    {11, "EQ3 ON", 0, 1, 0, 0, 1, -1, ""},
    {12, "EQ4 ON", 0, 1, 0, 0, 1, -1, ""},
    {13, "LPF ON", 0, 1, 0, 0, 1, -1, ""},
    {14, "HPF FREQ", 20, 22050, 40, 0, 0, -1, "Hz"},
    {15, "EQ2 FREQ", 20, 22050, 200, 0, 0, -1, "Hz"},
    {16, "EQ3 FREQ", 20, 22050, 1000, 0, 0, -1, "Hz"},
    {17, "EQ4 FREQ", 20, 22050, 4000, 0, 0, -1, "Hz"},
    {18, "LPF FREQ", 20, 22050, 15000, 0, 0, -1, "Hz"},
    {19, "EQ2 GAIN", -200, 200, 0, 1, 0, -1, "dB"},
    {20, "EQ3 GAIN", -200, 200, 0, 1, 0, -1, "dB"},
    {21, "EQ4 GAIN", -200, 200, 0, 1, 0, -1, "dB"},
    {22, "EQ2 Q", 30, 1000, 65, 2, 0, -1, ""},
    {23, "EQ3 Q", 30, 1000, 65, 2, 0, -1, ""},
    {24, "EQ4 Q", 30, 1000, 65, 2, 0, -1, ""},
    {25, "EQ2 TYPE", 0, 2, 2, 0, 1, 2, ""},
    {26, "EQ3 TYPE", 0, 2, 1, 0, 1, 2, ""},
    {27, "EQ4 TYPE", 0, 2, 0, 0, 1, 2, ""},
    {28, "CPU LOAD", 0, 1, 0, 0, 1, 3, ""},
};

const framework::ParamDescriptor kEditorDescriptors[3] = {
    {kOutputGainId, "", 1, 4000, 1000, 3, 0, -1, ""},
    {kInputGainId, "", 1, 1000, 1000, 3, 0, -1, ""},
    {kGraphId, "", 0, 1, 0, 0, 1, 0, ""},
};

namespace {
const char* const kOnOffTexts[] = {"OFF", "ON"};
const char* const kTypeTexts[] = {"H-SH", "PEAK", "L-SH"};
const char* const kLoadTexts[] = {"Lo", "Hi"};
}  // namespace

const ValueList kValueLists[4] = {
    {2, kOnOffTexts},
    {kIrEntryCount, kImpulseNames},
    {3, kTypeTexts},
    {2, kLoadTexts},
};

}  // namespace impulsereverb
