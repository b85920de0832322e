#include "SibilanceCut.h"

QA_VST_ENTRY(SibilanceCut)
