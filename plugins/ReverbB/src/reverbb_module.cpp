#include "framework/EffectShell.h"
#include "reverbb/ReverbBEffect.h"

QA_VST_ENTRY(reverbb::AReverbB)
