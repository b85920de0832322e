#include "CEightVivaDAEditor.h"

QA_VST_ENTRY(AEightVivaDAWithEditor)
