#include "AFilter.h"

QA_VST_ENTRY(AFilter)
