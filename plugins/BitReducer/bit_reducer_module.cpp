#include "BitReducerEditor.h"

QA_VST_ENTRY(BitReducerWithEditor)
