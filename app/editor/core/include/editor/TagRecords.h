// The tag records an editor keeps, one per tag format, besides the INFO texts
// of the document library and the DSD record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The Windows Media (and ID3v1) texts: six fixed fields and three numbers,
// -1 when not set.
struct SongTagFields {
    char title[256];
    char artist[256];
    char album[256];
    char comment[256];
    char genre[256];
    char copyright[256];
    std::int32_t year;
    std::int32_t track;
    std::int32_t third;
};

// Zeroes the six texts and sets the three numbers to -1.
void ClearSongTagFields(SongTagFields* fields);

// The Vorbis comment set of an Ogg or FLAC file: six texts and the further
// comments, each "name=value".
struct CWaveTagText {
    std::string title;
    std::string artist;
    std::string album;
    std::string track;
    std::string date;
    std::string genre;
    std::vector<std::string> comments;
};

// The MP4 metadata texts and numbers.
struct CMp4MetaText {
    std::string title;
    std::string artist;
    std::string writer;
    std::string album;
    std::int32_t year = 0;
    std::string comment;
    std::int32_t track = 0;
    std::int32_t totalTracks = 0;
    std::int32_t disc = 0;
    std::int32_t totalDiscs = 0;
    std::string genre;
    std::int32_t compilation = 0;
    std::string tool;
    std::int32_t tempo = 0;
    std::string group;
};
