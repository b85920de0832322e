// The equaliser's parameters: its bank switch, then bank A's and bank B's
// 33 rows each (bank B's index of a setting is bank A's plus 33). One
// definition set for the process, built from its tables on first use.
#pragma once

#include "builtin/ParameterDefs.h"

enum EQParameter : int {
    kEQBankSelect = 0,
    // Bank A; the unnamed rows keep the places of two sections the effect does not have.
    kEQLowCutIn = 1,
    kEQLowCutSlope,
    kEQLowCutFrequency,
    kEQHighCutIn,
    kEQHighCutSlope,
    kEQHighCutFrequency,
    kEQType,
    kEQInputGain,
    kEQOutputGain,
    kEQLowIn,
    kEQLowShelf,
    kEQLowFrequency,
    kEQLowQ,
    kEQLowOvershoot,
    kEQLowGain,
    kEQMidIn = 20,
    kEQMidFrequency,
    kEQMidQ,
    kEQMidGain,
    kEQHighIn = 28,
    kEQHighShelf,
    kEQHighFrequency,
    kEQHighQ,
    kEQHighOvershoot,
    kEQHighGain,
    kEQBankSize = 33,
    kEQParameterCount = 67
};

class EQ_Defs : public Soup::GruelParameterDefs {
public:
    EQ_Defs();
    const char* GetName() const override { return "Kavlen EQ"; }
    int GetNumParameters() const override { return kEQParameterCount; }
    int GetNumParametersAlt() const override { return kEQParameterCount; }
};

EQ_Defs& GetEQDefs();
