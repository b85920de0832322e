// Header writers and closers of AIFF and Sun/NeXT AU files, on classic-form
// combined handles. Reading goes through the wave openers.
#pragma once

#include "VxWaveCore/ChunkFile.h"
#include "VxWaveCore/Export.h"
#include "win32/mmreg.h"
#include "win32/types.h"

// Writes the 54-byte AIFF header (FORM, COMM, SSND with zero sizes) at the
// current position; 1 when it was written whole, else 0.
VXWAVECORE_API int wvWriteHeaderAiff(HFILE_D file, const WAVEFORMATEX* format);

// Completes the header for dataBytes of sound data and closes the file; 1 on
// success, else 0 with the file left open.
VXWAVECORE_API int wvCloseAiff(HFILE_D file, const WAVEFORMATEX* format, DWORD dataBytes);

// Writes the 24-byte AU header for 8- or 16-bit linear PCM; 0, writing
// nothing, for other sample sizes.
VXWAVECORE_API int wvWriteHeaderSnd(HFILE_D file, const WAVEFORMATEX* format);

// Stores dataBytes as the header's data size and closes the file; 1 on
// success, else 0 with the file left open.
VXWAVECORE_API int wvCloseSnd(HFILE_D file, const WAVEFORMATEX* format, DWORD dataBytes);
