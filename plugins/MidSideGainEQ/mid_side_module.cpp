#include "AMidSideGainEQ.h"

QA_VST_ENTRY(AMidSideGainEQ)
