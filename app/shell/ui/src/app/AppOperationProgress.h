// The audio controller's percent display for waiting renders: the shell's
// wait dialog with Cancel over the main window.
#pragma once

#include "playback/OperationProgressDisplay.h"

#include <memory>

std::unique_ptr<OperationProgressDisplay> MakeAppOperationProgress();
