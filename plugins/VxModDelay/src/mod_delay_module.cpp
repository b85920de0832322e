#include "moddelay/ModDelayEffect.h"

QA_VST_ENTRY(moddelay::ModDelayEffect)
