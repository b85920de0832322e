// Small text and tag helpers of the editor's tag handling and file opening.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/DsdTag.h"
#include "editor/TagRecords.h"

// A UTF-8 text in the system code page, which is UTF-8 here: a new copy with
// any invalid sequence replaced by U+FFFD. Null for a null or empty text.
std::unique_ptr<char[]> Utf8ToAnsi(const char* text);

// The Vorbis-comment texts of an Ogg or FLAC file as one text set; null
// texts read as empty.
CWaveTagText VorbisTexts(const char* title, const char* artist, const char* album, const char* track,
                         const char* date, const char* genre, int count, char* const* comments);

// Copies the six texts and three numbers; returns the destination.
SongTagFields* CopyTagTextRecord(SongTagFields* destination, const SongTagFields* source);

// The index of the entry that now holds a zero-filled data block of size
// bytes: the existing entry of that picture type (unless the type is -1), else
// a new one put first (front) or last. -1 when memory runs out, the record
// then unchanged.
int AddDsdTagPicture(DSD_TAG* tag, int size, int type, bool front);
