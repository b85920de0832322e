#include "restoration/DeBuzzerDefs.h"

using namespace Soup;

namespace {

const std::string kEnabled[] = {"Disabled", "Enabled"};
const std::string kTrackFreeze[] = {"Track", "Freeze"};

// Trims, attenuation and tone level in dB, the frequency in Hz, the
// sensitivity in per cent.
const ParameterDescriptorRow kDescriptors[kDeBuzzerParameterCount] = {
    {"", "", "Input Trim", kDefaultInUnits, 0.0f, {0, 1, 0, 0}},
    {"", "", "Output Trim", kDefaultInUnits, 0.0f, {0, 1, 0, 0}},
    {"", "", "Effect In", kDefaultInUnits, 1.0f, {0, 1, 0, 0}},
    {"", "", "Frequency", kDefaultInUnits, 50.0f, {0, 1, 0, 0}},
    {"", "", "Fine Adjust", kDefaultInUnits, 0.0f, {0, 1, 0, 0}},
    {"", "", "Tone On/Off", kDefaultInUnits, 0.0f, {0, 1, 0, 0}},
    {"", "", "Attenuation", kDefaultInUnits, -72.0f, {0, 1, 0, 0}},
    {"", "", "Sensitivity", kDefaultInUnits, 90.0f, {0, 1, 0, 0}},
    {"", "", "Mode", kDefaultInUnits, 0.0f, {0, 1, 0, 0}},
    {"", "", "Tone Level", kDefaultInUnits, -18.0f, {0, 1, 0, 0}},
};

const ParameterLawRow kLaws[kDeBuzzerParameterCount] = {
    {-12.0f, 12.0f, kLawSquare, 0, false}, {-12.0f, 0.0f, kLawSquare, 0, false},
    {0.0f, 1.0f, kLawBinary, 2, false},    {20.0f, 420.0f, kLawLog, 0, false},
    {0.0f, 1.0f, kLawBinary, 2, false},    {0.0f, 1.0f, kLawBinary, 2, false},
    {-72.0f, 0.0f, kLawSquare, 0, false},  {0.0f, 100.0f, kLawLinear, 0, false},
    {0.0f, 1.0f, kLawBinary, 2, false},    {-100.0f, -0.0f, kLawSquare, 0, false},
};

const ParameterDisplayRow kDisplays[kDeBuzzerParameterCount] = {
    {3, false, true, 3, 2, 0, nullptr},     {3, false, true, 3, 2, 0, nullptr},
    {2, false, false, 2, 0, 0, kEnabled},   {5, false, false, 4, 2, 0, nullptr},
    {2, false, false, 2, 0, 0, kEnabled},   {2, false, false, 2, 0, 0, kEnabled},
    {3, false, true, 3, 2, 0, nullptr},     {10, false, false, 3, 1, 0, nullptr},
    {0, false, false, 1, 0, 0, kTrackFreeze}, {3, false, true, 3, 2, 0, nullptr},
};

} // namespace

DeBuzzer_Defs::DeBuzzer_Defs()
{
    BuildParameters(kDescriptors, kLaws, kDisplays);
}

DeBuzzer_Defs& GetDeBuzzerDefs()
{
    static DeBuzzer_Defs defs;
    return defs;
}
