// The effect's parameter rows and value lists.
#pragma once

#include "framework/CParamValue.h"
#include "reverbb/ReverbBEffect.h"

namespace reverbb {

extern const framework::ParamDescriptor kDescriptors[kNumParams];
extern const framework::ParamDescriptor kGainDescriptors[2];  // ids 1000, 1001
extern const ValueList kValueLists[2];

}  // namespace reverbb
