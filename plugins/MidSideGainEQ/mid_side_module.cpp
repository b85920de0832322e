#include "MidSideGainEQEditor.h"

QA_VST_ENTRY(AMidSideGainEQWithEditor)
