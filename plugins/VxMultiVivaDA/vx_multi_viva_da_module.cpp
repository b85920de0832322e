#include "CDodozEREditor.h"

QA_VST_ENTRY(AMultiVivaDAWithEditor)
