// FLV tags, the picture headers and the AMF0 "onMetaData" object.
#include <cstddef>
#include <cstdint>

#include "ByteSource.h"
#include "FlvInfoParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MemoryByteSource source(data, size);
    FlvInfo info;
    ParseFlvInfo(source, info);
    return 0;
}
