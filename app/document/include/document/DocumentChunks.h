// Everything a written document carries besides its samples: the LIST INFO
// items, the private chunks "qwep" (view state) and "qwem" (markers) and the
// "acid" loop information, with their readers.
#pragma once

#include <vector>

#include "document/AcidInfo.h"
#include "document/ChunkImage.h"
#include "document/InfoListChunk.h"
#include "document/MarkerChunk.h"
#include "document/ViewStateChunk.h"

// "qwep" from the view state, then "qwem" from the markers (version 2.02 when
// full, as for the own 64-bit layout, else 1.01); at most capacity chunks.
std::vector<ChunkImage> BuildPrivateChunks(const CQVTWaveEditorProperty& view, const MarkInfoAry& markers, bool full,
                                           int capacity);

// The 24-byte "acid" chunk, when the loop information holds data and a type;
// false (out untouched) otherwise.
bool BuildAcidChunkImage(const ACID_WaveInfo& info, ChunkImage* out);
