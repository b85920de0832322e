#include "reverb/ReverbEffect.h"

QA_VST_ENTRY(reverb::AReverb)
