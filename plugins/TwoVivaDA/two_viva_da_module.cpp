#include "CEQ2BandEditor.h"

QA_VST_ENTRY(AEQ2BandWithEditor)
