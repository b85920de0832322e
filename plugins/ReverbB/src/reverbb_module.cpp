#include "ReverbBEditor.h"
#include "framework/EffectShell.h"

QA_VST_ENTRY(ReverbBWithEditor)
