#include "CompressorB.h"
#include "framework/EffectShell.h"

QA_VST_ENTRY(CompressorB)
