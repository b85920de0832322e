// The LIST INFO items of a document: written with the product name first,
// read back into the four texts of the tag record.
#pragma once

#include <string>
#include <vector>

#include "document/ChunkImage.h"

// The four LIST INFO texts of a document.
struct CWaveInfoText {
    std::string copyright; // ICOP
    std::string artist;    // IART
    std::string title;     // INAM
    std::string comment;   // ICMT
};

// The product name of the "ISFT" item.
inline constexpr char kInfoSoftwareName[] = "Quor len! Ace";

// "ISFT" first, then the non-empty ICOP, IART, INAM and ICMT, each a text
// with its NUL; at most capacity items, the others only from a capacity of 2.
std::vector<ChunkImage> BuildInfoListItems(const CWaveInfoText& texts, int capacity);

// Stores the ICOP, IART, INAM and ICMT items found (each up to its first NUL)
// into the record; true when at least one of them was there.
bool ReadInfoListChunk(const char* path, CWaveInfoText* texts);
