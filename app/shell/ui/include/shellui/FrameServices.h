// Services of other subsystems that the main frame creates, calls or asks
// about.
#pragma once

#include "pluginhostui/EffectProgramStore.h"
#include "win32/types.h"


// Set by the CD recording and import dialogs while a disc is burnt or
// ripped; the frame's timers skip their periodic work then.
BOOL IsCdBurnInProgress();
BOOL IsCdRipInProgress();
void SetCdBurnInProgress(BOOL on);
void SetCdRipInProgress(BOOL on);

