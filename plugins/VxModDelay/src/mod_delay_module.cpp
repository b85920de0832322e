#include "moddelay/ModDelayWithEditor.h"

QA_VST_ENTRY(moddelay::ModDelayWithEditor)
