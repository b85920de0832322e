// The host callback a plug-in sees while the probe questions it.
#pragma once

#include "vst2/aeffect.h"

#include <cstdint>
#include <string>

// What the callback answers from: the plug-in once its entry returned, and
// the rate and folder of the probe's one plug-in.
struct ProbeContext {
    AEffect* linked = nullptr;
    // The sub-plug-in of a shell being opened, 0 for none.
    int32_t shellId = 0;
    int32_t rate = 44100;
    std::string folder;
};
extern ProbeContext TheProbe;

intptr_t ProbeAudioMaster(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
