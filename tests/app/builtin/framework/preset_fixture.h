// A three-parameter effect for the preset tests: its definition set and the
// processor facts the XML format reads.
#pragma once

#include "TableDefs.h"
#include "builtin/ParameterDefs.h"
#include "builtin/PresetFormatXml.h"
#include "builtin/Program.h"

#include <string>

namespace preset_fixture {

inline const Soup::ParameterDescriptorRow kDescriptors[] = {
    {"dB", "Gain", "  Gain ", Soup::kDefaultInUnits, -6.0f, {0, 1, 1, 1}},
    {"ms", "Time", "Time", Soup::kDefaultInUnits, 1.5f, {0, 1, 1, 1}},
    {"", "Amt", "Amount", Soup::kDefaultNormalised, 0.25f, {0, 1, 1, 1}},
};
inline const Soup::ParameterLawRow kLaws[] = {
    {-24.0f, 24.0f, Soup::kLawLinear, 0, false},
    {0.0f, 10.0f, Soup::kLawLinear, 0, false},
    {0.0f, 1.0f, Soup::kLawLinear, 0, false},
};
inline const Soup::ParameterDisplayRow kDisplays[] = {
    {0, false, false, 3, 2, 0, nullptr},
    {0, false, false, 3, 2, 0, nullptr},
    {0, false, false, 3, 2, 0, nullptr},
};

class Defs : public TableDefs {
public:
    Defs() : TableDefs("Kavlen Test", kDescriptors, kLaws, kDisplays) {}
};

class Owner : public Soup::IPresetOwner {
public:
    explicit Owner(Defs& defs, std::string name = "Kavlen (Test) FX") : defs_(defs), name_(std::move(name)) {}
    std::string GetEffectName() const override { return name_; }
    std::string GetEffectVersionText() const override { return "2.10.0"; }
    int GetNumParameters() const override { return defs_.GetNumParameters(); }
    std::string GetParameterName(int index) const override
    {
        return Trimmed(defs_.GetParameter(index)->GetName());
    }
    float ParameterToNormalised(int index, float units) const override
    {
        return defs_.GetParameter(index)->ToNormalised(units, false);
    }
    float ParameterFromNormalised(int index, float normalised) const override
    {
        return defs_.GetParameter(index)->FromNormalised(normalised, false);
    }

private:
    static std::string Trimmed(std::string text)
    {
        const auto first = text.find_first_not_of(" \t");
        const auto last = text.find_last_not_of(" \t");
        return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    }
    Defs& defs_;
    std::string name_;
};

// A program holding the given values in units, their normalised values from the laws.
inline GruelProgram MakeProgram(Defs& defs, const char* name, std::initializer_list<float> units)
{
    GruelProgram program(name);
    int index = 0;
    for (const float value : units)
        program.AddParameter(defs.GetParameter(index++)->ToNormalised(value, false), value);
    return program;
}

} // namespace preset_fixture
