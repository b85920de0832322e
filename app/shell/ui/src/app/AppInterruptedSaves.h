// Saves that a killed run left half-done are finished before any file opens,
// and the user hears of each once the main window shows.
#pragma once

#include "editor/InterruptedSaves.h"

#include <vector>

void TellInterruptedSaves(const std::vector<MendedSave>& saves);
