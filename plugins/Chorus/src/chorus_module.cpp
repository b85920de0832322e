#include "chorus/ChorusWithEditor.h"

QA_VST_ENTRY(chorus::ChorusWithEditor)
