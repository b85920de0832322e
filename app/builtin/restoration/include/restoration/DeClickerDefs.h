// The de-clicker's parameters: one definition set for the process, built
// from its tables on first use.
#pragma once

#include "builtin/ParameterDefs.h"

enum DeClickerParameter : int {
    kDeClickerInputTrim,
    kDeClickerOutputTrim,
    kDeClickerPopEnable,
    kDeClickerPopSensitivity,
    kDeClickerClickEnable,
    kDeClickerClickSensitivity,
    kDeClickerCrackleEnable,
    kDeClickerCrackleSensitivity,
    kDeClickerParameterCount
};

class DeClicker_Defs : public Soup::GruelParameterDefs {
public:
    DeClicker_Defs();
    const char* GetName() const override { return "Kavlen DeClicker"; }
    int GetNumParameters() const override { return kDeClickerParameterCount; }
    int GetNumParametersAlt() const override { return kDeClickerParameterCount; }
};

DeClicker_Defs& GetDeClickerDefs();
