#include "restoration/DeNoiserDefs.h"

using namespace Soup;

namespace {

const std::string kOutIn[] = {"OUT", "IN"};
const std::string kTrackFreeze[] = {"Track", "Freeze"};

// Trims, sensitivity and attenuation in dB; the HF limit in kHz.
const ParameterDescriptorRow kDescriptors[kDeNoiserParameterCount] = {
    {"", "", "Input Trim", kDefaultInUnits, 0.0f, {0, 1, 0, 0}},
    {"", "", "Output Trim", kDefaultInUnits, 0.0f, {0, 1, 0, 0}},
    {"", "", "Effect In", kDefaultInUnits, 1.0f, {0, 1, 0, 0}},
    {"", "", "Sensitivity", kDefaultInUnits, 0.0f, {0, 1, 0, 0}},
    {"", "", "Attenuation", kDefaultInUnits, -6.0f, {0, 1, 0, 0}},
    {"", "", "HF Limit", kDefaultInUnits, 22.05f, {0, 1, 0, 0}},
    {"", "", "Mode", kDefaultInUnits, 0.0f, {0, 1, 0, 0}},
};

const ParameterLawRow kLaws[kDeNoiserParameterCount] = {
    {-12.0f, 12.0f, kLawSquare, 0, false}, {-12.0f, 0.0f, kLawSquare, 0, false}, {0.0f, 1.0f, kLawBinary, 2, false},
    {-18.0f, 18.0f, kLawSquare, 0, false}, {-18.0f, 0.0f, kLawSquare, 0, false}, {1.0f, 22.05f, kLawLog, 0, false},
    {0.0f, 1.0f, kLawLinear, 2, false},
};

const ParameterDisplayRow kDisplays[kDeNoiserParameterCount] = {
    {3, false, true, 3, 2, 0, nullptr},  {3, false, true, 3, 2, 0, nullptr}, {2, false, false, 3, 3, 0, kOutIn},
    {3, false, true, 3, 2, 0, nullptr},  {3, false, true, 3, 2, 0, nullptr}, {6, false, false, 3, 2, 0, nullptr},
    {2, false, false, 3, 3, 0, kTrackFreeze},
};

} // namespace

DeNoiser_Defs::DeNoiser_Defs()
{
    BuildParameters(kDescriptors, kLaws, kDisplays);
}

DeNoiser_Defs& GetDeNoiserDefs()
{
    static DeNoiser_Defs defs;
    return defs;
}
