#include "ImpulseReverbEditor.h"
#include "framework/EffectShell.h"

QA_VST_ENTRY(ImpulseReverbWithEditor)
