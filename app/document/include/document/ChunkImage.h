// One chunk body for the engine's writer.
#pragma once

#include <vector>

#include "VxWaveCore/ChunkFile.h"
#include "win32/mmsystem.h"

struct ChunkImage {
    FOURCC id = 0;
    std::vector<unsigned char> bytes;

    // Points into the bytes: valid as long as this object is and unchanged.
    QVTFILECHUNKINFO Entry() { return {id, static_cast<DWORD>(bytes.size()), bytes.data()}; }
};
