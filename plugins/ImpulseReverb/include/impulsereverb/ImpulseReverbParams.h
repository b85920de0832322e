// The effect's parameter rows and value lists.
#pragma once

#include "framework/CParamValue.h"
#include "impulsereverb/ImpulseReverbEffect.h"
#include "impulsereverb/IrDataFile.h"

namespace impulsereverb {

extern const framework::ParamDescriptor kDescriptors[kNumParams];
extern const framework::ParamDescriptor kEditorDescriptors[3];  // ids 1000, 1001, 1002
extern const ValueList kValueLists[4];

}  // namespace impulsereverb
