#include "MultiDynEditor.h"

QA_VST_ENTRY(MultiDynWithEditor)
