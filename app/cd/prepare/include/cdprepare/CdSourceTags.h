// The title and artist a source file names itself by, for a new track.
#pragma once

#include "cdmodel/CdTrackList.h"

#include <string>

struct CdSourceTags {
    std::string title;
    std::string artist;
};

// WAVE files: their INFO title and artist; MP3 files: the ID3 version 2
// tag, or the version 1 tag when there is no version 2 tag; M4A files: their
// MP4 title and artist. Empty texts for
// other kinds and for files without tags.
CdSourceTags ReadCdSourceTags(const std::string& path, CdSourceKind kind);
