// MP4 box trees: the information reader, the tag reader in both modes and
// the tag writer's rebuild of a movie payload from the same bytes.
#include <cstddef>
#include <cstdint>

#include "ByteSource.h"
#include "Mp4InfoReader.h"
#include "Mp4TagReader.h"
#include "Mp4TagWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Mp4InfoReader info;
    ReadMp4InfoFromMemory(data, size, info);
    StszBitrate(info);
    for (bool metadataOnly : {false, true}) {
        MemoryByteSource source(data, size);
        Mp4TagReader reader;
        ReadMp4Tags(source, metadataOnly, reader);
    }
    TagItemList items;
    items.set("title", "t");
    items.set("MOOD", "calm");
    BuildMoovPayload(ByteVector(data, data + size), items);
    return 0;
}
