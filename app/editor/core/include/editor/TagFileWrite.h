// Writing the tag record of a file's own kind back into the file, through
// the library of that format. Every writer rewrites the file beside itself
// and replaces it only when all went well, so a failure leaves the file as
// it was.
#pragma once

#include "editor/TagCarry.h"

// Results of WriteTagsToFile.
enum TagWriteResult : int {
    TAG_WRITE_DONE = 0,
    TAG_WRITE_NOT_SUPPORTED = 1, // the kind has no writer (or Windows Media tags are unavailable)
    TAG_WRITE_FAILED = 2,        // the library refused or a write failed; the file is unchanged
};

// The kind's record (MP3 9, WMA 10, Ogg Vorbis 11, M4A 13, FLAC 18, DSF 24)
// into the file at path.
int WriteTagsToFile(int kind, const EditorTagRecords& tags, const char* path);

// The version 1 genre number of a genre name (case ignored), -1 for none.
int GenreNumberOf(const char* name);
