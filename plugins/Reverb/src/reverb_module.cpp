#include "ReverbEditor.h"

QA_VST_ENTRY(reverb::AReverbWithEditor)
