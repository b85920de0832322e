#include "AEQ2Band.h"

QA_VST_ENTRY(AEQ2Band)
