#include "document/DocumentChunks.h"

std::vector<ChunkImage> BuildPrivateChunks(const CQVTWaveEditorProperty& view, const MarkInfoAry& markers, bool full,
                                           int capacity)
{
    std::vector<ChunkImage> chunks;
    if (capacity >= 1) {
        CQVTWaveEditorProperty property = view;
        property.BuildChunk();
        ChunkImage chunk;
        chunk.id = mmioFOURCC('q', 'w', 'e', 'p');
        chunk.bytes.assign(property.GetData(), property.GetData() + property.GetSize());
        chunks.push_back(std::move(chunk));
    }
    if (capacity >= 2) {
        ChunkImage chunk;
        chunk.id = mmioFOURCC('q', 'w', 'e', 'm');
        chunk.bytes = BuildMarkerChunkImage(markers, full);
        chunks.push_back(std::move(chunk));
    }
    return chunks;
}

bool BuildAcidChunkImage(const ACID_WaveInfo& info, ChunkImage* out)
{
    if (!out || !info.HasData() || info.Type() == 0)
        return false;
    out->id = mmioFOURCC('a', 'c', 'i', 'd');
    out->bytes.assign(24, 0);
    info.BuildChunk(out->bytes.data(), 24, 0xFFFFFFFFu);
    return true;
}
