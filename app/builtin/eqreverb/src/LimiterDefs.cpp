#include "eqreverb/LimiterDefs.h"

using namespace Soup;

namespace {

const std::string kMeterModes[] = {"Average", "Peak"};
const std::string kDitherBits[] = {"24 bit", "16 bit"};
const std::string kOutIn[] = {"Out", "In"};

// Every default is normalised; in units they are 0 dB, 0.005 ms, 0.05 s,
// 50 ms, 0 dB, 0 %, -0.05445 dB, Peak, 24 bit and In.
const ParameterDescriptorRow kDescriptors[kLimiterParameterCount] = {
    {"", "", "Input Gain", kDefaultNormalised, 0.5f, {0, 1, 0, 0}},
    {"", "", "Attack", kDefaultNormalised, 0.0f, {0, 1, 0, 0}},
    {"", "", "Hold", kDefaultNormalised, 0.0f, {0, 1, 0, 0}},
    {"", "", "Release", kDefaultNormalised, 0.7459506f, {0, 1, 0, 0}},
    {"", "", "Threshold", kDefaultNormalised, 0.5f, {0, 1, 0, 0}},
    {"", "", "Warmth", kDefaultNormalised, 0.0f, {0, 1, 0, 0}},
    {"", "", "Output Gain", kDefaultNormalised, 0.945f, {0, 1, 0, 0}},
    {"", "", "Meter Mode", kDefaultNormalised, 1.0f, {0, 1, 0, 0}},
    {"", "", "Dither Bits", kDefaultNormalised, 0.0f, {0, 1, 0, 0}},
    {"", "", "Effect In", kDefaultNormalised, 1.0f, {0, 1, 0, 0}},
};

const ParameterLawRow kLaws[kLimiterParameterCount] = {
    {-18.0f, 18.0f, kLawLinear, 0, false},        {0.005f, 26.0f, kLawLog, 0, false},
    {0.05f, 30.0f, kLawLog, 0, false},            {0.0519f, 519.0f, kLawLog, 0, false},
    {-6.0f, 6.0f, kLawLinear, 0, false},          {0.0f, 100.0f, kLawLinear, 0, false},
    {-18.0f, 0.0f, kLawOneMinusSquare, 0, false}, {0.0f, 1.0f, kLawBinary, 2, false},
    {0.0f, 1.0f, kLawBinary, 2, false},           {0.0f, 1.0f, kLawBinary, 2, false},
};

// Unit kinds: 3 dB, 7 ms, 8 s, 10 %.
const ParameterDisplayRow kDisplays[kLimiterParameterCount] = {
    {3, false, true, 3, 2, 0, nullptr},      {7, false, false, 3, 3, 0, nullptr},
    {8, false, false, 3, 2, 0, nullptr},     {7, false, false, 3, 2, 0, nullptr},
    {3, false, true, 3, 2, 0, nullptr},      {10, false, false, 3, 0, 0, nullptr},
    {3, false, true, 3, 2, 0, nullptr},      {0, false, false, 1, 0, 0, kMeterModes},
    {0, false, false, 1, 0, 0, kDitherBits}, {0, false, false, 1, 0, 0, kOutIn},
};

} // namespace

Limiter_Defs::Limiter_Defs()
{
    BuildParameters(kDescriptors, kLaws, kDisplays);
}

Limiter_Defs& GetLimiterDefs()
{
    static Limiter_Defs defs;
    return defs;
}
