#include "MultiDyn.h"

QA_VST_ENTRY(MultiDyn)
