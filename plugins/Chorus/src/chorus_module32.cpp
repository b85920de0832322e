#include "chorus/ChorusEffect.h"

QA_VST_ENTRY(chorus::ChorusEffect)
