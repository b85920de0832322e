#include "tapdelay/TapDelayWithEditor.h"

QA_VST_ENTRY(tapdelay::TapDelayWithEditor)
