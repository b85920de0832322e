// The id of the output or input device of that name, or -1.
#pragma once

#include "win32/mmeapi.h"

#include <string>

inline int FindOutput(const char* name)
{
    for (UINT id = 0; id < waveOutGetNumDevs(); ++id) {
        WAVEOUTCAPSA caps{};
        if (waveOutGetDevCapsA(id, &caps, sizeof(caps)) == MMSYSERR_NOERROR && std::string(caps.szPname) == name)
            return static_cast<int>(id);
    }
    return -1;
}

inline int FindInput(const char* name)
{
    for (UINT id = 0; id < waveInGetNumDevs(); ++id) {
        WAVEINCAPSA caps{};
        if (waveInGetDevCapsA(id, &caps, sizeof(caps)) == MMSYSERR_NOERROR && std::string(caps.szPname) == name)
            return static_cast<int>(id);
    }
    return -1;
}
