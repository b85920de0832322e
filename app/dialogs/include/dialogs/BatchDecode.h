// MP3, Ogg Vorbis and FLAC sources decoded as the editor opens them: into a
// PCM work file that the batch run reads and then removes.
#pragma once

#include "editor/TagCarry.h"

#include <string>

// A source's tags: the record of its kind, every other kind's filled from
// it; kind 0 when the source had none.
struct BatchSourceTags {
    EditorTagRecords records;
    int kind = 0;
};

// For a compressed source, the decoded work file's path in *work (the
// caller removes it); for any other file *work stays empty. False with a
// reason when a compressed source cannot be decoded; no work file remains.
// The source's tags (an MP3's ID3, a FLAC or Ogg file's Vorbis comment, a
// wave's INFO list) go into *tags, as the editor keeps them for Save As.
bool DecodeBatchSource(const std::string& path, std::string* work, std::string* error, BatchSourceTags* tags);
