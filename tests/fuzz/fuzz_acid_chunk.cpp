// The "acid" chunk on arbitrary bytes: a record read and left unchanged writes
// exactly the bytes it read; a changed one still writes a whole body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "document/AcidInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    std::uint32_t rate = 0;
    std::memcpy(&rate, data, 4);
    data += 4;
    size -= 4;

    ACID_WaveInfo info;
    info.sampleRate = rate;
    info.CopyRawChunk(data, static_cast<int>(size));
    info.ParseRawChunk();
    unsigned char out[24];
    info.BuildChunk(out, sizeof out, 0xFFFFFFFFu);
    if (size == 24 && std::memcmp(out, data, 24) != 0)
        std::abort();

    std::uint8_t meter = 0;
    std::uint16_t tempo = 0;
    std::int64_t offset = 0;
    info.GetLoopInfo(&meter, &tempo, &offset);
    info.SetFromBeatBar(meter, tempo, offset);
    info.SetBeats(info.Beats() ^ 1);
    info.BuildChunk(out, sizeof out, rate);
    return 0;
}
