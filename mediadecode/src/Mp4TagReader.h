// Walks the atom tree of an MP4-family file and collects its metadata items.
// Every size is checked against the file and the parent atom before use, so
// a damaged file ends the walk with what was read before.
#pragma once

#include "ByteSource.h"
#include "TagItemList.h"

#include <cstdint>

struct Mp4TagReader {
    bool moovRead = false;
    std::uint64_t moovOffset = 0;  // header included
    std::uint64_t moovSize = 0;
    std::uint64_t moovHeader = 8;  // 16 with a 64-bit size
    std::uint32_t lastAtom = 0;  // type of the last top-level atom
    std::uint64_t fileSize = 0;  // the top-level atoms' sizes summed
    TagItemList items;
};

// metadataOnly skips the sample tables the tag writer has no use for.
void ReadMp4Tags(ByteSource& source, bool metadataOnly, Mp4TagReader& reader);
