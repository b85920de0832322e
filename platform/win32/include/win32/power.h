// Keeping the system awake. The requests of a thread are held as inhibitor
// locks of the login manager (logind, over the system D-Bus): "sleep" while
// the system is required, "idle" while the display is. Where there is no
// system bus or no login manager the state is still kept and answered, but
// nothing is held.
#pragma once

#include "win32/types.h"

using EXECUTION_STATE = DWORD;

#define ES_SYSTEM_REQUIRED 0x00000001u
#define ES_DISPLAY_REQUIRED 0x00000002u
#define ES_USER_PRESENT 0x00000004u
#define ES_AWAYMODE_REQUIRED 0x00000040u
#define ES_CONTINUOUS 0x80000000u

// With ES_CONTINUOUS the flags become the thread's lasting state (ES_CONTINUOUS
// alone clears it); without it the call only nudges the idle timers, which
// this system leaves to the desktop. Returns the previous state, or 0 for
// flags this layer does not know.
EXECUTION_STATE SetThreadExecutionState(EXECUTION_STATE esFlags);
