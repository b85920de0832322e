#include "AEightVivaDA.h"

QA_VST_ENTRY(AEightVivaDA)
