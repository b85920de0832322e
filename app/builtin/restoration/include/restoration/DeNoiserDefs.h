// The de-noiser's parameters: one definition set for the process, built from
// its tables on first use.
#pragma once

#include "builtin/ParameterDefs.h"

enum DeNoiserParameter : int {
    kDeNoiserInputTrim,
    kDeNoiserOutputTrim,
    kDeNoiserEffectIn,
    kDeNoiserSensitivity,
    kDeNoiserAttenuation,
    kDeNoiserHFLimit,
    kDeNoiserMode,
    kDeNoiserParameterCount
};

class DeNoiser_Defs : public Soup::GruelParameterDefs {
public:
    DeNoiser_Defs();
    const char* GetName() const override { return "Kavlen DeNoiser"; }
    int GetNumParameters() const override { return kDeNoiserParameterCount; }
    int GetNumParametersAlt() const override { return kDeNoiserParameterCount; }
};

DeNoiser_Defs& GetDeNoiserDefs();
