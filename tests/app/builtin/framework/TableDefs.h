// A definition set for the tests' effects, built from its three tables.
#pragma once

#include "builtin/ParameterDefs.h"

#include <cstddef>

class TableDefs : public Soup::GruelParameterDefs {
public:
    template <std::size_t N>
    TableDefs(const char* name, const Soup::ParameterDescriptorRow (&descriptors)[N],
              const Soup::ParameterLawRow (&laws)[N], const Soup::ParameterDisplayRow (&displays)[N])
        : name_(name), count_(static_cast<int>(N))
    {
        BuildParameters(descriptors, laws, displays);
    }
    const char* GetName() const override { return name_; }
    int GetNumParameters() const override { return count_; }
    int GetNumParametersAlt() const override { return count_; }

private:
    const char* name_;
    int count_;
};
