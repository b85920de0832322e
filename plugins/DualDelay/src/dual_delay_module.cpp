#include "dualdelay/DualDelayEffect.h"

QA_VST_ENTRY(dualdelay::DualDelayEffect)
