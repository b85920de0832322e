#include "CGraphEQEditor.h"

QA_VST_ENTRY(AGraphEQWithEditor)
