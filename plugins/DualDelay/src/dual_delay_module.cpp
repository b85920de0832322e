#include "dualdelay/DualDelayWithEditor.h"

QA_VST_ENTRY(dualdelay::DualDelayWithEditor)
