// The de-buzzer's parameters: one definition set for the process, built
// from its tables on first use.
#pragma once

#include "builtin/ParameterDefs.h"

enum DeBuzzerParameter : int {
    kDeBuzzerInputTrim,
    kDeBuzzerOutputTrim,
    kDeBuzzerEffectIn,
    kDeBuzzerFrequency,
    kDeBuzzerFineAdjust,
    kDeBuzzerToneOn,
    kDeBuzzerAttenuation,
    kDeBuzzerSensitivity,
    kDeBuzzerMode,
    kDeBuzzerToneLevel,
    kDeBuzzerParameterCount
};

class DeBuzzer_Defs : public Soup::GruelParameterDefs {
public:
    DeBuzzer_Defs();
    const char* GetName() const override { return "Kavlen DeBuzzer"; }
    int GetNumParameters() const override { return kDeBuzzerParameterCount; }
    int GetNumParametersAlt() const override { return kDeBuzzerParameterCount; }
};

DeBuzzer_Defs& GetDeBuzzerDefs();
