// The tag-list reader on arbitrary files, as the program calls it: open,
// count, then walk and read each item into a buffer of the reported size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzInputFile.h"
#include "VxWaveCore/ChunkReaders.h"

namespace {

void ReadAll(CQVTWaveListInfo& reader, std::size_t inputSize)
{
    int count = 0;
    reader.GetCount(&count);
    if (!reader.InitChunkInfo())
        return;
    FOURCC id = 0;
    int size = 0;
    while (reader.NextChunkInfo(&id, &size)) {
        // Sizes past the input cannot be filled; allocating them would only
        // measure the allocator.
        if (static_cast<std::size_t>(size) > inputSize)
            continue;
        std::vector<unsigned char> buffer(static_cast<std::size_t>(size));
        QVTFILECHUNKINFO chunk{0, 0, buffer.data()};
        reader.GetChunkInfo(&chunk);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* path = InputFile().Hold(data, size);
    {
        CQVTWaveListInfo reader;
        if (reader.Open(path))
            ReadAll(reader, size);
    }
    // A borrowed handle, in the detected form.
    const HFILE_D file = mmioOpenRead_D(path, nullptr, MMIO_READ, 0);
    if (file) {
        CQVTWaveListInfo reader;
        if (reader.Open(file))
            ReadAll(reader, size);
        reader.Close();
        mmioClose_D(file, 0);
    }
    return 0;
}
