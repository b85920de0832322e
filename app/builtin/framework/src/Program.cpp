#include "builtin/Program.h"

void GruelProgram::CopyFrom(const Soup::IKavlenPluginState& other)
{
    if (&other == this)
        return;
    normalised_.clear();
    units_.clear();
    for (int i = 0; i < other.GetNumValues(); ++i) {
        normalised_.push_back(other.GetNormalisedValue(i));
        units_.push_back(other.GetValueInUnits(i));
    }
    name_ = other.GetName();
}

void GruelProgram::SetValue(int index, float normalised, float units)
{
    if (index < 0 || index >= GetNumValues())
        return;
    normalised_[static_cast<std::size_t>(index)] = normalised;
    units_[static_cast<std::size_t>(index)] = units;
}

void GruelProgram::AddParameter(float normalised, float units)
{
    normalised_.push_back(normalised);
    units_.push_back(units);
}

void GruelProgram::TakeValues(const GruelProgram& other)
{
    normalised_ = other.normalised_;
    units_ = other.units_;
}
