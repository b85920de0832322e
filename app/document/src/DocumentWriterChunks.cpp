#include "document/DocumentChunks.h"
#include "document/DocumentWriter.h"

#include <algorithm>

namespace {

// Appends the images and points entries at them, up to capacity.
int TakeImages(std::vector<ChunkImage> built, int capacity, QVTFILECHUNKINFO* entries, std::vector<ChunkImage>* images)
{
    const int count = std::min(static_cast<int>(built.size()), capacity);
    for (int i = 0; i < count; ++i) {
        images->push_back(std::move(built[static_cast<std::size_t>(i)]));
        entries[i] = images->back().Entry();
    }
    return count;
}

} // namespace

void BuildInfoListEntries(const DocumentWriteSource& source, int infoCapacity, QVTFILECHUNKINFO* info, int* infoCount,
                          int privateCapacity, QVTFILECHUNKINFO* privateChunks, int* privateCount, int mode64,
                          std::vector<ChunkImage>* images)
{
    *infoCount = TakeImages(BuildInfoListItems(source.tags, infoCapacity), infoCapacity, info, images);

    CQVTWaveEditorProperty view;
    view.framesPerPixel = source.view.framesPerPixel;
    view.startSample = source.view.firstVisibleFrame;
    view.cursorSample = source.view.cursorFrame;
    view.beats = source.view.beats;
    view.tempo = source.view.tempo;
    view.beatStartSample = source.view.beatStart;
    const MarkInfoAry none;
    *privateCount =
        TakeImages(BuildPrivateChunks(view, source.markers ? *source.markers : none, mode64 != 0, privateCapacity),
                   privateCapacity, privateChunks, images);
}

int BuildAcidChunkEntry(const DocumentWriteSource& source, QVTFILECHUNKINFO* entry, std::vector<ChunkImage>* images)
{
    ChunkImage image;
    if (source.acid == nullptr || !BuildAcidChunkImage(*source.acid, &image))
        return 0;
    images->push_back(std::move(image));
    *entry = images->back().Entry();
    return 1;
}
