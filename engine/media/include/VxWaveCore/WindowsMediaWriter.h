// Settings of the Windows Media writer, and the system profiles offered as
// encoding choices.
#pragma once

#include "VxWaveCore/Export.h"
#include "win32/mmreg.h"
#include "win32/types.h"

struct QVTMASTERINGINFO {
    // The PCM the caller will deliver.
    WAVEFORMATEX wfx;
    // Used with a system profile: 0x70000 or 0x80000, and the index.
    DWORD dwProfileVersion;
    DWORD dwProfileIndex;
    // A profile in the runtime's text form, used instead when not null.
    const char16_t* pszProfileText;
    DWORD dwInputSampleSize;
};

struct QVTPROFILECONDITIONSTRUCT {
    int bWithVideo;
    int bWithAudio;
    // 0 for no limit.
    DWORD dwMinRate;
    DWORD dwMaxRate;
    // Out, when the profile matches: the last audio stream that passed the
    // rate test, or zero.
    WAVEFORMATEX wfxAudio;
};

// The profile manager (system profile version 0x80000 set), or null.
VXWAVECORE_API void* vdGetWmvProfileBegin();
// 1 while the index is a system profile that could be read (the name is
// empty when it does not meet the conditions); 0 past the last or on failure.
VXWAVECORE_API int vdGetWmvProfileGetName(void* handle, QVTPROFILECONDITIONSTRUCT* conditions, int index, char* name,
                                          int size, GUID* id);
VXWAVECORE_API int vdGetWmvProfileEnd(void* handle);
// The version of the handle's system profiles (0x70000 or 0x80000); 1 when set.
VXWAVECORE_API int vdSetWmvProfileVersion(void* handle, DWORD version);
