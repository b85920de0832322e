// Process-wide free-space guard in front of writes through the system mmio
// functions: while the check is on and the guarded file system has less than
// the minimum free, such a write is refused. Writes through the chunk file
// layer are not guarded; the audio file classes ask HDRestCheckHasRoom.
#pragma once

#include "VxWaveCore/Export.h"
#include "win32/mmsystem.h"
#include "win32/types.h"

VXWAVECORE_API void CheckFreespace(int on);
VXWAVECORE_API int GetCheckFreespace();
// The path names the file system to watch; the guard keeps its own copy.
VXWAVECORE_API void HDRestCheckMmioInit(LPCSTR drivePath, double minimumFreeBytes);
VXWAVECORE_API void HDRestCheckMmioEnd();
// 0 when a guarded write would be refused now, else 1.
VXWAVECORE_API int HDRestCheckHasRoom();
// The result of mmioWrite, or -1 without writing when the write is refused.
VXWAVECORE_API LONG HDRestCheckMmioWrite(HMMIO mmio, const char* buffer, LONG count);
