#include "TestGainEditor.h"

QA_VST_ENTRY(ShellTestGainWithEditor)
