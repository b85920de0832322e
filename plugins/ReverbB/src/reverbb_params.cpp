#include "reverbb/ReverbBParams.h"

namespace reverbb {

const framework::ParamDescriptor kDescriptors[kNumParams] = {
    {0, "ON/OFF", 0, 1, 1, 0, 1, 0, ""},
    {1, "Output Leve", -593, 60, 0, 1, 0, -1, "dB"},
    {2, "Iutput Leve", -593, 0, 0, 1, 0, -1, "dB"},
    {3, "Rev Type", 0, 1, 0, 0, 1, -1, ""},
    {4, "Size", 50, 1000, 100, 1, 0, -1, "m"},
    {5, "Time", 5, 3000, 100, 2, 0, -1, "s"},
    {6, "Density", 0, 1000, 500, 1, 0, -1, "%"},
    {7, "Balance", 0, 1000, 200, 1, 0, -1, "%"},
    {8, "PreDelay", 0, 5000, 0, 1, 0, -1, "ms"},
    {9, "Damp", 0, 100, 30, 1, 0, -1, ""},
    {10, "HPF ON", 0, 1, 0, 0, 1, -1, ""},
    {11, "EQ2 ON", 0, 1, 0, 0, 1, -1, ""},
    {12, "EQ3 ON", 0, 1, 0, 0, 1, -1, ""},
    {13, "EQ4 ON", 0, 1, 0, 0, 1, -1, ""},
    {14, "LPF ON", 0, 1, 0, 0, 1, -1, ""},
    {15, "HPF FREQ", 20, 22050, 40, 0, 0, -1, "Hz"},
    {16, "EQ2 FREQ", 20, 22050, 200, 0, 0, -1, "Hz"},
    {17, "EQ3 FREQ", 20, 22050, 1000, 0, 0, -1, "Hz"},
    {18, "EQ4 FREQ", 20, 22050, 4000, 0, 0, -1, "Hz"},
    {19, "LPF FREQ", 20, 22050, 15000, 0, 0, -1, "Hz"},
    {20, "EQ2 GAIN", -200, 200, 0, 1, 0, -1, "dB"},
    {21, "EQ3 GAIN", -200, 200, 0, 1, 0, -1, "dB"},
    {22, "EQ4 GAIN", -200, 200, 0, 1, 0, -1, "dB"},
    {23, "EQ2 Q", 30, 1000, 65, 2, 0, -1, ""},
    {24, "EQ3 Q", 30, 1000, 65, 2, 0, -1, ""},
    {25, "EQ4 Q", 30, 1000, 65, 2, 0, -1, ""},
    {26, "EQ2 TYPE", 0, 2, 2, 0, 1, 1, ""},
    {27, "EQ3 TYPE", 0, 2, 1, 0, 1, 1, ""},
    {28, "EQ4 TYPE", 0, 2, 0, 0, 1, 1, ""},
};

const framework::ParamDescriptor kGainDescriptors[2] = {
    {kOutputGainId, "", 1, 2000, 1000, 3, 0, -1, ""},
    {kInputGainId, "", 1, 1000, 1000, 3, 0, -1, ""},
};

namespace {
const char* const kOnOffTexts[] = {"OFF", "ON"};
const char* const kTypeTexts[] = {"H-SH", "PEAK", "L-SH"};
}  // namespace

const ValueList kValueLists[2] = {
    {2, kOnOffTexts},
    {3, kTypeTexts},
};

}  // namespace reverbb
