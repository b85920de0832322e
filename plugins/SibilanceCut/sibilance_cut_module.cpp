#include "SibilanceCutEditor.h"

QA_VST_ENTRY(SibilanceCutWithEditor)
