// What a header bar does with a VST 3 plug-in's preset files when the
// plug-in has no programs of its own: the name shown, and stepping through
// the list with wrap-around.
#pragma once

#include <string>

class VSTHandle;

// The current preset's file name without folder and extension; empty when none is current.
std::string CurrentVst3PresetName(const VSTHandle* handle);
// Selects the previous (-1) or next (+1) preset, wrapping at both ends; it
// becomes current only when it loads.
bool StepVst3Preset(VSTHandle* handle, int direction);
