#include "CFilterEditor.h"

QA_VST_ENTRY(AFilterWithEditor)
