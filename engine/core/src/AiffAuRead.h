// Openers of the two big-endian formats behind wvOpenFileAndSeek (path kinds 3
// and 4). Both return a classic-form combined handle standing at the start
// sample inside the sound data, or 0; every output pointer may be null.
// Status: 0 for an unreadable or unsupported file, 2 when the header was taken
// (the handle is then 0 only when the start sample lies beyond the end).
#pragma once

#include "VxWaveCore/ChunkFile.h"
#include "win32/mmreg.h"
#include "win32/types.h"

HFILE_D OpenAiffAtSample(const char* path, DWORD startSample, WAVEFORMATEX* format, DWORD* totalSamples,
                         DWORD* dataPosition, DWORD openFlags, DWORD* sampleCode, int* status);
HFILE_D OpenSndAtSample(const char* path, DWORD startSample, WAVEFORMATEX* format, DWORD* totalSamples,
                        DWORD* dataPosition, DWORD openFlags, DWORD* sampleCode, int* status);
