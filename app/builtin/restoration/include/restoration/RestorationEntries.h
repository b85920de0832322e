// The entries through which the plug-in host creates the three restoration
// effects: the host's callback in, the new effect's record out (null when the
// host gives no VST version or the effect cannot be made). Call them on the
// host's user-interface thread.
#pragma once

#include "vst2/aeffect.h"

AEffect* DeBuzzer_VSTEntry(audioMasterCallback host);
AEffect* DeClicker_VSTEntry(audioMasterCallback host);
AEffect* DeNoiser_VSTEntry(audioMasterCallback host);

AEffect* DeBuzzer_CreateVSTInstance(audioMasterCallback host);
AEffect* DeClicker_CreateVSTInstance(audioMasterCallback host);
AEffect* DeNoiser_CreateVSTInstance(audioMasterCallback host);
