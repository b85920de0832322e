// The wave file an import writes: the 64-bit layout exactly for a name
// ending in ".qrw" (with that case).
#pragma once

#include "VxWaveCore/MultiFormatWriter.h"

int CreateImportOutput(QVTAUDIOMULTIFORMATFILEIOSTRUCT& file, const char* path, const WAVEFORMATEX& format);
