// The entries through which the plug-in host creates the equaliser, the
// limiter and the reverb: the host's callback in, the new effect's record out
// (null when the host gives no VST version or the effect cannot be made).
// Call them on the host's user-interface thread.
#pragma once

#include "vst2/aeffect.h"

AEffect* EQ_VSTEntry(audioMasterCallback host);
AEffect* Limiter_VSTEntry(audioMasterCallback host);
AEffect* Reverb_VSTEntry(audioMasterCallback host);

AEffect* EQ_CreateVSTInstance(audioMasterCallback host);
AEffect* Limiter_CreateVSTInstance(audioMasterCallback host);
AEffect* Reverb_CreateVSTInstance(audioMasterCallback host);
