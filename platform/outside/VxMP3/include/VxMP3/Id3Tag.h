// ID3 tags of MP3 files: the version 1 record as the file holds it and the
// version 2 record as UTF-8 texts.
#pragma once

#include "VxMP3/Export.h"

#include <optional>
#include <string>

struct VXMP3_API MP3_ID3TagV1 {
    // Bytes as stored: padded with zeros or spaces, not terminated.
    char title[30];
    char artist[30];
    char album[30];
    int year;          // 0 when the year field holds no number
    char comment[30];  // with a track number, only the first 28 bytes are text
    int track;         // 0 when the tag has none (version 1.0)
    int genre;         // the genre byte, 255 for none
    void Init();
};

class VXMP3_API MP3_ID3TagV2 {
public:
    MP3_ID3TagV2() = default;
    MP3_ID3TagV2(const MP3_ID3TagV2&) = default;
    MP3_ID3TagV2& operator=(const MP3_ID3TagV2&) = default;
    ~MP3_ID3TagV2() = default;

    // Every text unset, year 0.
    void Init();

    // A null text unsets the field.
    void set_title(const char* text) { Assign(title_, text); }
    void set_artist(const char* text) { Assign(artist_, text); }
    void set_album(const char* text) { Assign(album_, text); }
    void set_comment(const char* text) { Assign(comment_, text); }
    void set_genre(const char* text) { Assign(genre_, text); }
    void set_composer(const char* text) { Assign(composer_, text); }
    void set_copyright(const char* text) { Assign(copyright_, text); }
    void set_year(int year) { year_ = year; }
    // The track is kept as text ("5" or "5/12"); a number is stored as "%d".
    void set_track(const char* text) { Assign(track_, text); }
    void set_track(int track) { track_ = std::to_string(track); }

    // Null when unset.
    const char* title() const { return Get(title_); }
    const char* artist() const { return Get(artist_); }
    const char* album() const { return Get(album_); }
    const char* comment() const { return Get(comment_); }
    const char* genre() const { return Get(genre_); }
    const char* composer() const { return Get(composer_); }
    const char* copyright() const { return Get(copyright_); }
    const char* track() const { return Get(track_); }
    int year() const { return year_; }

private:
    static void Assign(std::optional<std::string>& field, const char* text)
    {
        if (text)
            field = text;
        else
            field.reset();
    }
    static const char* Get(const std::optional<std::string>& field) { return field ? field->c_str() : nullptr; }

    std::optional<std::string> title_, artist_, album_, comment_, genre_, composer_, copyright_, track_;
    int year_ = 0;
};

// Nonzero when the last 128 bytes of path are an ID3v1 tag; the record is
// filled then and left as it was otherwise.
VXMP3_API int GetID3TagV1(const char* path, MP3_ID3TagV1& tag);

// Nonzero when path starts with an ID3v2 tag (versions 2.2 to 2.4) holding at
// least one of the record's fields; the record is reset and filled then and
// left as it was otherwise. A genre given as a version 1 number ("(17)",
// "17") becomes its name.
VXMP3_API int GetID3TagV2(const char* path, MP3_ID3TagV2& tag);

// Nonzero when genre names a version 1 genre and its name (terminated) fits
// in size bytes of buffer.
VXMP3_API int GetID3TagV1_GenreName(int genre, char* buffer, int size);

// Writes the record as the ID3v2 tag at the start of path, in place of the
// tag there: title, artist, album, comment (language "eng", no
// description), genre, year (when above 0), track, composer and copyright,
// each when set and not empty. Frames of the old version 2.3 or 2.4 tag that
// the record does not hold (pictures, other texts) are kept, and the tag
// keeps that version; otherwise it is written as version 2.4. The audio and
// an ID3v1 tag at the end are kept as they are. The file is rewritten beside
// itself and replaced only on success, so a failure leaves it as it was.
// Nonzero on success.
VXMP3_API int PutID3TagV2(const char* path, const MP3_ID3TagV2& tag);
