#include "GenreNames.h"
#include "Mpg123Reader.h"

#include "VxMP3/Id3Tag.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string Text(const mpg123_string* s)
{
    if (!s || !s->p || s->fill == 0)
        return {};
    return std::string(s->p, strnlen(s->p, s->fill));
}

// "(17)", "17" and "(17)Rock" name version 1 genre 17; anything else is a name.
std::string GenreText(const std::string& raw)
{
    std::size_t at = raw.front() == '(' ? 1 : 0;
    std::size_t digits = at;
    while (digits < raw.size() && std::isdigit(static_cast<unsigned char>(raw[digits])))
        ++digits;
    const bool bracketed = at == 1 && digits < raw.size() && raw[digits] == ')';
    const bool bare = at == 0 && digits == raw.size();
    if (digits > at && digits - at <= 3 && (bracketed || bare)) {
        const std::string rest = bracketed ? raw.substr(digits + 1) : std::string();
        if (!rest.empty())
            return rest;
        if (const char* name = vxmp3::GenreName(std::atoi(raw.c_str() + at)))
            return name;
    }
    return raw;
}

}  // namespace

void MP3_ID3TagV2::Init()
{
    *this = MP3_ID3TagV2();
}

int GetID3TagV2(const char* path, MP3_ID3TagV2& tag)
{
    vxmp3::Mpg123Reader reader;
    if (!reader.Open(path) || !(mpg123_meta_check(reader.Handle()) & MPG123_ID3))
        return 0;
    mpg123_id3v1* v1 = nullptr;
    mpg123_id3v2* v2 = nullptr;
    if (mpg123_id3(reader.Handle(), &v1, &v2) != MPG123_OK || !v2)
        return 0;

    MP3_ID3TagV2 read;
    bool any = false;
    auto put = [&any](auto setter, const std::string& text) {
        if (!text.empty()) {
            setter(text.c_str());
            any = true;
        }
    };
    put([&](const char* t) { read.set_title(t); }, Text(v2->title));
    put([&](const char* t) { read.set_artist(t); }, Text(v2->artist));
    put([&](const char* t) { read.set_album(t); }, Text(v2->album));
    put([&](const char* t) { read.set_comment(t); }, Text(v2->comment));
    const std::string genre = Text(v2->genre);
    if (!genre.empty())
        put([&](const char* t) { read.set_genre(t); }, GenreText(genre));
    const std::string year = Text(v2->year);
    if (!year.empty()) {
        read.set_year(std::atoi(year.c_str()));
        any = true;
    }
    for (std::size_t i = 0; i < v2->texts; ++i) {
        const mpg123_text& frame = v2->text[i];
        const std::string value = Text(&frame.text);
        if (std::memcmp(frame.id, "TRCK", 4) == 0)
            put([&](const char* t) { read.set_track(t); }, value);
        else if (std::memcmp(frame.id, "TCOM", 4) == 0)
            put([&](const char* t) { read.set_composer(t); }, value);
        else if (std::memcmp(frame.id, "TCOP", 4) == 0)
            put([&](const char* t) { read.set_copyright(t); }, value);
        else if (std::memcmp(frame.id, "TDRC", 4) == 0 && read.year() == 0 && !value.empty()) {
            // Version 2.4 keeps the year in the recording time, "2024-05-01".
            read.set_year(std::atoi(value.c_str()));
            any = true;
        }
    }
    if (!any)
        return 0;
    tag = read;
    return 1;
}
