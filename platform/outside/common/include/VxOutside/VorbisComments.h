// Splitting a Vorbis comment block into the six fields both comment records
// name and the lines they keep as they are. The records are the libraries'
// own C structs, so everything is malloc'ed and freed by their clear calls.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vxoutside {

struct CommentLine {
    const char* text;  // "NAME=value", not terminated
    std::size_t length;
};

// Where the named lines go, in the order TITLE, ARTIST, ALBUM, TRACKNUMBER,
// DATE, GENRE; each must be null on entry.
struct NamedCommentFields {
    char** fields[6];
};

// Fills the named fields (the first line of a name wins; later ones and all
// other lines land in *further, a malloc'ed array of *furtherCount copies).
// Returns false when memory ran out; what was copied so far is then left in
// the fields and in *further for the caller's clear call to free.
bool SplitVorbisComments(const CommentLine* lines, std::size_t count, const NamedCommentFields& named,
                         char*** further, int* furtherCount);

}  // namespace vxoutside

namespace vxoutside {

// The lines a comment block is written from: the six named fields that are
// set and not empty, as "TITLE=...", ... in that order, then the further
// lines as they are.
std::vector<std::string> JoinVorbisComments(const char* const fields[6], const char* const* further, int furtherCount);

}  // namespace vxoutside
