#include "EnhancerEditor.h"

QA_VST_ENTRY(EnhancerWithEditor)
