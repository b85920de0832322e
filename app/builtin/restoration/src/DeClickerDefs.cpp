#include "restoration/DeClickerDefs.h"

using namespace Soup;

namespace {

const std::string kEnable[] = {"Disable", "Enable"};

// Trims in dB, sensitivities in per cent.
const ParameterDescriptorRow kDescriptors[kDeClickerParameterCount] = {
    {"", "", "Input Trim", kDefaultInUnits, 0.0f, {0, 1, 0, 0}},
    {"", "", "Output Trim", kDefaultInUnits, 0.0f, {0, 1, 0, 0}},
    {"", "", "Pop Enable", kDefaultInUnits, 1.0f, {0, 1, 0, 0}},
    {"", "", "Pop Sensitivity", kDefaultInUnits, 20.0f, {0, 1, 0, 0}},
    {"", "", "Click Enable", kDefaultInUnits, 1.0f, {0, 1, 0, 0}},
    {"", "", "Click Sensitivity", kDefaultInUnits, 30.0f, {0, 1, 0, 0}},
    {"", "", "Crackle Enable", kDefaultInUnits, 1.0f, {0, 1, 0, 0}},
    {"", "", "Crackle Sensitivity", kDefaultInUnits, 30.0f, {0, 1, 0, 0}},
};

const ParameterLawRow kLaws[kDeClickerParameterCount] = {
    {-12.0f, 12.0f, kLawSquare, 0, false}, {-12.0f, 0.0f, kLawSquare, 0, false},
    {0.0f, 1.0f, kLawBinary, 2, false},    {0.0f, 100.0f, kLawLinear, 0, false},
    {0.0f, 1.0f, kLawBinary, 2, false},    {0.0f, 100.0f, kLawLinear, 0, false},
    {0.0f, 1.0f, kLawBinary, 2, false},    {0.0f, 100.0f, kLawLinear, 0, false},
};

const ParameterDisplayRow kDisplays[kDeClickerParameterCount] = {
    {3, false, true, 3, 2, 0, nullptr},    {3, false, true, 3, 2, 0, nullptr},
    {2, false, false, 3, 3, 0, kEnable},   {10, false, false, 3, 1, 0, nullptr},
    {2, false, false, 3, 3, 0, kEnable},   {10, false, false, 3, 1, 0, nullptr},
    {2, false, false, 3, 3, 0, kEnable},   {10, false, false, 3, 1, 0, nullptr},
};

} // namespace

DeClicker_Defs::DeClicker_Defs()
{
    BuildParameters(kDescriptors, kLaws, kDisplays);
}

DeClicker_Defs& GetDeClickerDefs()
{
    static DeClicker_Defs defs;
    return defs;
}
