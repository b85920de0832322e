#include "AGraphEQ.h"

QA_VST_ENTRY(AGraphEQ)
