// The marker chunk parser on arbitrary chunk data; what it read must survive
// a 2.02 image unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "document/MarkerChunk.h"

namespace {

bool SameMarker(const MarkInfo& a, const MarkInfo& b)
{
    std::size_t sizeA = 0, sizeB = 0;
    const unsigned char* pictureA = a.picture.GetData(&sizeA);
    const unsigned char* pictureB = b.picture.GetData(&sizeB);
    if (a.position != b.position || a.name != b.name || a.type != b.type || a.firstText != b.firstText ||
        a.secondText != b.secondText || sizeA != sizeB)
        return false;
    return sizeA == 0 || std::equal(pictureA, pictureA + sizeA, pictureB);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CQVTWaveEditorMarker parsed;
    parsed.SetData(data, static_cast<int>(size));
    parsed.Parse();

    parsed.BuildChunk(true);
    CQVTWaveEditorMarker again;
    again.SetData(parsed.GetData(), parsed.GetSize());
    again.Parse();
    if (again.markers.GetCount() != parsed.markers.GetCount())
        std::abort();
    for (int i = 0; i < parsed.markers.GetCount(); ++i)
        if (!SameMarker(*parsed.markers.At(i), *again.markers.At(i)))
            std::abort();
    parsed.BuildChunk(false);
    return 0;
}
