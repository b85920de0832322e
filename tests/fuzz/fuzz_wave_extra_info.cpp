// The extra-chunk reader on arbitrary files, for the program's private ids.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzInputFile.h"
#include "VxWaveCore/ChunkReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* path = InputFile().Hold(data, size);
    for (const FOURCC wanted : {mmioFOURCC('q', 'w', 'e', 'm'), mmioFOURCC('q', 'w', 'e', 'p'),
                                mmioFOURCC('a', 'c', 'i', 'd'), mmioFOURCC('d', 'a', 't', 'a')}) {
        CQVTWaveExtraInfo reader;
        if (!reader.Open(path, wanted) || !reader.InitChunkInfo())
            continue;
        FOURCC id = 0;
        int chunkSize = 0;
        if (!reader.NextChunkInfo(&id, &chunkSize) || static_cast<std::size_t>(chunkSize) > size)
            continue;
        std::vector<unsigned char> buffer(static_cast<std::size_t>(chunkSize));
        QVTFILECHUNKINFO chunk{0, 0, buffer.data()};
        reader.GetChunkInfo(&chunk);
    }
    return 0;
}
