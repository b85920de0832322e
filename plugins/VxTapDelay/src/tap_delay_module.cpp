#include "tapdelay/TapDelayEffect.h"

QA_VST_ENTRY(tapdelay::TapDelayEffect)
