#include "AMultiVivaDA.h"

QA_VST_ENTRY(AMultiVivaDA)
