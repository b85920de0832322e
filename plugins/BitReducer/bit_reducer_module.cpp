#include "BitReducer.h"

QA_VST_ENTRY(BitReducer)
