// The DSD services the recording buffer calls: the engine's DSF writer and
// the DSD codec library's PCM converter. A null renderer or converter gives
// the failure result of each call.
#pragma once

#include <cstdint>

#include "VxWaveCore/ChunkFile.h"
#include "win32/types.h"

class CDSDRenderer;
class CDSDtoPCMBuf;

namespace dsdservices {

CDSDRenderer* NewRenderer(int blocksToBuffer);
void DeleteRenderer(CDSDRenderer* renderer);
// The combined handle of the new DSF file, or 0.
HFILE_D CreateEmptyDSFFile(CDSDRenderer* renderer, const char* path, DWORD rate, DWORD channels);
int WriteData(CDSDRenderer* renderer, const unsigned char* left, const unsigned char* right, int bytes);
std::int64_t CloseWite(CDSDRenderer* renderer);
// The PCM frames the converter will deliver; its workers set both events
// when they stand in the buffer.
int ToPCM(CDSDtoPCMBuf* converter, const unsigned char* dsd, unsigned char* pcm, HANDLE events[2]);

} // namespace dsdservices
