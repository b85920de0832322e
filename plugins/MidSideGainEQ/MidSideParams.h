// The mid/side equaliser's parameter rows (19 host parameters, four hidden
// linear gains), the value lists of its switches and frequency choices, and
// its identity for the effect shell.
#pragma once

#include "framework/CParamValue.h"
#include "framework/EffectShell.h"

namespace midside {

constexpr int32_t kParamCount = 19;

struct ValueList {
  int32_t count;
  const char* texts[4];
};

extern const framework::ParamDescriptor kParamRows[kParamCount];
extern const framework::ParamDescriptor kHiddenRows[4];
extern const ValueList kValueLists[4];

struct ParamTables {
  framework::ParamRange ranges[kParamCount];
  float defaults[kParamCount];
  const char* names[kParamCount];
  const char* labels[kParamCount];
};
const ParamTables& Tables();
const framework::EffectIdentity& Identity();

}  // namespace midside
