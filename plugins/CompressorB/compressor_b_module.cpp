#include "CompressorBEditor.h"
#include "framework/EffectShell.h"

QA_VST_ENTRY(CompressorBWithEditor)
