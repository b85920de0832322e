// The reverb's parameters: eight controls the user sees and 44 unnamed rows
// that carry a room's voicing, set by presets, programs and host state. One
// definition set for the process, built from its tables on first use.
#pragma once

#include "builtin/ParameterDefs.h"

enum ReverbParameter : int {
    kReverbWidth = 1,
    kReverbDamp = 11,
    kReverbDecay = 12,
    kReverbSize = 13,
    kReverbWetDry = 22,
    kReverbMasterEnable = 49,
    kReverbPreDelay = 50,
    kReverbOutputTrim = 51,
    kReverbParameterCount = 52
};

class Reverb_Defs : public Soup::GruelParameterDefs {
public:
    Reverb_Defs();
    const char* GetName() const override { return "Kavlen Reverb"; }
    int GetNumParameters() const override { return kReverbParameterCount; }
    int GetNumParametersAlt() const override { return kReverbParameterCount; }
};

Reverb_Defs& GetReverbDefs();
