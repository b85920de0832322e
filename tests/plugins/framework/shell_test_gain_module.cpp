#include "ShellTestGain.h"

QA_VST_ENTRY(ShellTestGain)
