#include "builtin/ParameterDefs.h"

#include <cmath>

namespace Soup {

DefsBase::~DefsBase()
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    while (!parameters_.empty())
        parameters_.pop_back();
}

IParameter* DefsBase::GetParameter(int index)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (static_cast<unsigned>(index) >= parameters_.size())
        return nullptr;
    return parameters_[static_cast<std::size_t>(index)].get();
}

void DefsBase::BuildParameters(const ParameterDescriptorRow* descriptors, const ParameterLawRow* laws,
                               const ParameterDisplayRow* displays)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    while (!parameters_.empty())
        parameters_.pop_back();
    const int count = GetNumParameters();
    expectedCount_ = count;
    for (int i = 0; i < count; ++i)
        parameters_.emplace_back(CreateParameter(descriptors[i], laws[i], displays[i]));
}

ParameterBase* CreateParameterObject(ILawStrategy* law, IDisplayStrategy* display)
{
    return new ParameterBase(law, display);
}

float DefaultInUnits(const ParameterDescriptorRow& descriptor, const ParameterLawRow& lawRow, ILawStrategy& law)
{
    const float d = descriptor.defaultValue;
    switch (descriptor.defaultKind) {
    case kDefaultInUnits:
        return d;
    case kDefaultNormalised:
        return law.FromNormalised(d, false);
    case kDefaultFullScale: {
        const double normalised = (1.0 + static_cast<double>(d) * 1.01 / 2147483647.0) * 0.5;
        return law.FromNormalised(static_cast<float>(normalised), false);
    }
    case kDefaultStepIndex:
        return std::floor((lawRow.maximum - lawRow.minimum) / static_cast<float>(lawRow.steps - 1) * d +
                          lawRow.minimum + 0.5f);
    case kDefaultMinimum:
        return lawRow.minimum;
    case kDefaultMaximum:
        return lawRow.maximum;
    case kDefaultMiddle:
        return law.FromNormalised(0.5f, false);
    default:
        // No table names another kind: the range's start is a value the law takes.
        return lawRow.minimum;
    }
}

ParameterBase* CreateParameter(const ParameterDescriptorRow& descriptor, const ParameterLawRow& lawRow,
                               const ParameterDisplayRow& displayRow)
{
    ILawStrategy* law = CreateLaw(lawRow.kind, lawRow.minimum, lawRow.maximum);
    // A kind no table uses would leave the parameter without a law: it stays linear.
    if (!law)
        law = CreateLaw(kLawLinear, lawRow.minimum, lawRow.maximum);
    law->SetSteps(lawRow.steps);
    law->SetEdgeMarginEnabled(lawRow.edgeMargin);
    DisplayStrategyBase* display = nullptr;
    if (displayRow.choices)
        display = new GenericDisplayStrategy(displayRow.unitKind, lawRow.steps, displayRow.choices, lawRow.minimum);
    else
        display = new VariablePrecisionDisplayStrategy(displayRow.unitKind, displayRow.referenceDigits,
                                                       displayRow.maxDecimals, lawRow.steps);
    display->SetShowUnits(displayRow.showUnits, true);
    display->SetPlusSign(displayRow.plusSign);
    display->SetHint(displayRow.hint);
    ParameterBase* parameter = CreateParameterObject(law, display);
    parameter->SetLabel(descriptor.label);
    parameter->AddShortName(descriptor.shortName);
    parameter->SetName(descriptor.name);
    parameter->SetAutomatable(descriptor.flags[1] != 0);
    parameter->SetFlag0(descriptor.flags[0] != 0);
    parameter->SetFlag2(descriptor.flags[2] != 0);
    parameter->SetFlag3(descriptor.flags[3] != 0);
    parameter->SetValue(DefaultInUnits(descriptor, lawRow, *law));
    return parameter;
}

} // namespace Soup
