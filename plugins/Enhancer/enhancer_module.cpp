#include "Enhancer.h"

QA_VST_ENTRY(Enhancer)
