#include "framework/EffectShell.h"
#include "impulsereverb/ImpulseReverbEffect.h"

QA_VST_ENTRY(impulsereverb::AImpulseReverb)
