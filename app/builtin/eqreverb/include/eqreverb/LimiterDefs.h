// The limiter's parameters: one definition set for the process, built from
// its tables on first use.
#pragma once

#include "builtin/ParameterDefs.h"

enum LimiterParameter : int {
    kLimiterInputGain,
    kLimiterAttack,
    kLimiterHold,
    kLimiterRelease,
    kLimiterThreshold,
    kLimiterWarmth,
    kLimiterOutputGain,
    kLimiterMeterMode,
    kLimiterDitherBits,
    kLimiterEffectIn,
    kLimiterParameterCount
};

class Limiter_Defs : public Soup::GruelParameterDefs {
public:
    Limiter_Defs();
    const char* GetName() const override { return "Kavlen Limiter"; }
    int GetNumParameters() const override { return kLimiterParameterCount; }
    int GetNumParametersAlt() const override { return kLimiterParameterCount; }
};

Limiter_Defs& GetLimiterDefs();
