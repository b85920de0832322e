#include "builtin/Parameter.h"

#include <cstdio>

namespace Soup {

ParameterBase::ParameterBase(ILawStrategy* law, IDisplayStrategy* display) : law_(law), display_(display) {}

const IProperty* ParameterBase::GetPropertyInfo(int* tagOut) const
{
    static const FixedSizeProperty<int> descriptor(kPropertiesTypeTag);
    if (tagOut)
        *tagOut = static_cast<int>(kPropertiesTypeTag);
    return &descriptor;
}

void ParameterBase::SetLabel(const char* label)
{
    std::snprintf(label_, sizeof label_, "%s", label ? label : "");
}

const char* ParameterBase::GetShortName() const
{
    return shortNames_.empty() ? label_ : shortNames_.front().c_str();
}

void ParameterBase::AddShortName(const char* name)
{
    if (static_cast<int>(shortNames_.size()) < kMaxShortNames)
        shortNames_.emplace_back(name ? name : "");
}

} // namespace Soup
