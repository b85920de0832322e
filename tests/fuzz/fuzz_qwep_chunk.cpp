// The view-state chunk parser on arbitrary chunk data; the image built from
// what it read must give the same positions back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "document/ViewStateChunk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CQVTWaveEditorProperty parsed;
    parsed.SetData(data, static_cast<int>(size));
    parsed.Parse();
    parsed.GetValue("MarkCursor");

    parsed.BuildChunk();
    CQVTWaveEditorProperty again;
    again.SetData(parsed.GetData(), parsed.GetSize());
    again.Parse();
    if (again.startSample != parsed.startSample || again.cursorSample != parsed.cursorSample)
        std::abort();
    if (parsed.tempo != 0 && (again.tempo != parsed.tempo || again.beats != parsed.beats ||
                              again.beatStartSample != parsed.beatStartSample))
        std::abort();
    return 0;
}
