#include "editor/TagCarry.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "shell/TextBytes.h"

namespace {

enum Kind { kInfo = 4, kId3 = 9, kWindowsMedia = 10, kOgg = 11, kMp4 = 13, kFlac = 18, kDsd = 24 };

using Text = std::optional<std::string>;

// What a source gives the other records.
struct Carried {
    Text title, artist, album, comment, genre, composer, copyright;
    std::optional<long> year;
    std::optional<long> track;
    // A Vorbis source's track text, passed on unchanged where a text is kept.
    Text trackText;
    // A DSD source sets the ID3v2 numbers whatever they are.
    bool id3NumbersAlways = false;
};

Text Field(const char* text, std::size_t capacity)
{
    return std::string(text, strnlen(text, capacity));
}

Text Held(const char* text)
{
    return text ? Text(text) : Text();
}

// The first comment item: its value when it reads name=value, else the whole item.
std::string FirstComment(const CWaveTagText& set)
{
    if (set.comments.empty())
        return std::string();
    const std::string& item = set.comments.front();
    const auto equals = item.find('=');
    return equals != std::string::npos && equals + 1 < item.size() ? item.substr(equals + 1) : item;
}

// The longest start of text within limit bytes that splits no character.
std::string CutAtCharBoundary(const std::string& text, std::size_t limit)
{
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t size = Utf8SequenceLength(text.data(), text.size(), end);
        if (end + size > limit)
            break;
        end += size;
    }
    return text.substr(0, end);
}

void PutFixed(char* field, std::size_t capacity, const Text& value)
{
    if (!value)
        return;
    const std::string cut = CutAtCharBoundary(*value, capacity - 1);
    std::memset(field, 0, capacity);
    std::memcpy(field, cut.data(), cut.size());
}

// A name in which a multi-byte character comes before the first "=".
bool HasWideName(const std::string& item)
{
    const std::size_t end = std::min(item.find('='), item.size());
    for (std::size_t i = 0; i < end; ++i)
        if (static_cast<unsigned char>(item[i]) >= 0x80)
            return true;
    return false;
}

Carried FromVorbis(const CWaveTagText& set)
{
    Carried c;
    c.title = set.title;
    c.artist = set.artist;
    c.album = set.album;
    c.comment = FirstComment(set);
    c.genre = set.genre;
    c.trackText = set.track;
    c.track = std::atol(set.track.c_str());
    return c;
}

Carried CarriedFrom(const EditorTagRecords& r, int kind)
{
    Carried c;
    switch (kind) {
    case kInfo:
        c.title = r.info.title;
        c.artist = r.info.artist;
        c.comment = r.info.comment;
        c.copyright = r.info.copyright;
        break;
    case kId3:
        c.title = Held(r.id3.title());
        c.artist = Held(r.id3.artist());
        c.album = Held(r.id3.album());
        c.comment = Held(r.id3.comment());
        c.genre = Held(r.id3.genre());
        c.composer = Held(r.id3.composer());
        c.copyright = Held(r.id3.copyright());
        c.year = r.id3.year();
        if (r.id3.track() && *r.id3.track())
            c.track = std::atol(r.id3.track());
        break;
    case kWindowsMedia: {
        const SongTagFields& w = r.windowsMedia;
        c.title = Field(w.title, 256);
        c.artist = Field(w.artist, 256);
        c.album = Field(w.album, 256);
        c.comment = Field(w.comment, 256);
        c.genre = Field(w.genre, 256);
        c.copyright = Field(w.copyright, 256);
        c.year = w.year;
        c.track = w.track;
        break;
    }
    case kOgg:
        c = FromVorbis(r.ogg);
        break;
    case kFlac:
        c = FromVorbis(r.flac);
        break;
    case kMp4:
        c.title = r.mp4.title;
        c.artist = r.mp4.artist;
        c.album = r.mp4.album;
        c.comment = r.mp4.comment;
        c.genre = r.mp4.genre;
        c.year = r.mp4.year;
        c.track = r.mp4.track;
        break;
    case kDsd: {
        const DSD_TAG& d = r.dsd;
        c.title = Field(d.title, 514);
        c.artist = Field(d.artist, 514);
        c.album = Field(d.album, 514);
        c.comment = Field(d.comment, 514);
        c.genre = Field(d.genre, 514);
        c.composer = Field(d.composer, 514);
        c.copyright = Field(d.copyright, 514);
        c.year = static_cast<long>(d.year);
        c.track = d.track[0] != 0 ? std::atol(d.track) : 0;
        c.id3NumbersAlways = true;
        break;
    }
    default:
        break;
    }
    return c;
}

bool Positive(const std::optional<long>& number)
{
    return number && *number > 0;
}

void Put(std::string& field, const Text& value)
{
    if (value)
        field = *value;
}

void FillInfo(CWaveInfoText& info, const Carried& c)
{
    info = CWaveInfoText();
    Put(info.title, c.title);
    Put(info.artist, c.artist);
    Put(info.comment, c.comment);
    Put(info.copyright, c.copyright);
}

void FillId3(MP3_ID3TagV2& id3, const Carried& c)
{
    id3.Init();
    const auto set = [](MP3_ID3TagV2& tag, void (MP3_ID3TagV2::*setter)(const char*), const Text& value) {
        if (value)
            (tag.*setter)(value->c_str());
    };
    set(id3, &MP3_ID3TagV2::set_title, c.title);
    set(id3, &MP3_ID3TagV2::set_artist, c.artist);
    set(id3, &MP3_ID3TagV2::set_album, c.album);
    set(id3, &MP3_ID3TagV2::set_comment, c.comment);
    set(id3, &MP3_ID3TagV2::set_genre, c.genre);
    set(id3, &MP3_ID3TagV2::set_composer, c.composer);
    set(id3, &MP3_ID3TagV2::set_copyright, c.copyright);
    if (c.id3NumbersAlways || Positive(c.year))
        id3.set_year(static_cast<int>(c.year.value_or(0)));
    if (c.trackText)
        id3.set_track(c.trackText->c_str());
    else if (c.id3NumbersAlways || Positive(c.track))
        id3.set_track(static_cast<int>(c.track.value_or(0)));
}

void FillWindowsMedia(SongTagFields& w, const Carried& c)
{
    ClearSongTagFields(&w);
    PutFixed(w.title, 256, c.title);
    PutFixed(w.artist, 256, c.artist);
    PutFixed(w.album, 256, c.album);
    PutFixed(w.comment, 256, c.comment);
    PutFixed(w.genre, 256, c.genre);
    PutFixed(w.copyright, 256, c.copyright);
    if (Positive(c.year))
        w.year = static_cast<std::int32_t>(*c.year);
    if (Positive(c.track))
        w.track = static_cast<std::int32_t>(*c.track);
}

// sourceSet is the other Vorbis set when the source is one.
void FillVorbis(CWaveTagText& target, const Carried& c, const CWaveTagText* sourceSet, bool filterWideNames)
{
    target = CWaveTagText();
    Put(target.title, c.title);
    Put(target.artist, c.artist);
    Put(target.album, c.album);
    Put(target.genre, c.genre);
    if (sourceSet) {
        target.track = sourceSet->track;
        target.date = sourceSet->date;
        for (const std::string& item : sourceSet->comments)
            target.comments.push_back(filterWideNames && HasWideName(item) ? std::string() : item);
        return;
    }
    if (c.trackText)
        target.track = *c.trackText;
    else if (Positive(c.track))
        target.track = std::to_string(*c.track);
    if (Positive(c.year))
        target.date = std::to_string(*c.year);
    if (c.comment && !c.comment->empty())
        target.comments.push_back("Comment=" + *c.comment);
}

void FillMp4(CMp4MetaText& m, const Carried& c)
{
    m.year = m.track = m.totalTracks = m.disc = m.totalDiscs = m.compilation = m.tempo = 0;
    Put(m.title, c.title);
    Put(m.artist, c.artist);
    Put(m.album, c.album);
    Put(m.comment, c.comment);
    Put(m.genre, c.genre);
    if (Positive(c.year))
        m.year = static_cast<std::int32_t>(*c.year);
    if (Positive(c.track))
        m.track = static_cast<std::int32_t>(*c.track);
}

void FillDsd(DSD_TAG& d, const Carried& c)
{
    ClearWaveTagInfo(&d);
    PutFixed(d.title, 514, c.title);
    PutFixed(d.artist, 514, c.artist);
    PutFixed(d.album, 514, c.album);
    PutFixed(d.comment, 514, c.comment);
    PutFixed(d.genre, 514, c.genre);
    PutFixed(d.composer, 514, c.composer);
    PutFixed(d.copyright, 514, c.copyright);
    if (Positive(c.year))
        d.year = static_cast<std::uint32_t>(*c.year);
    if (c.trackText)
        PutFixed(d.track, 514, c.trackText);
    else if (Positive(c.track))
        PutFixed(d.track, 514, std::to_string(*c.track));
}

std::string TrimmedV1(const char* field, std::size_t size)
{
    std::string text(field, strnlen(field, size));
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

} // namespace

void EditorTagRecords::FillTagRecords(int sourceKind)
{
    if (sourceKind != kInfo && sourceKind != kId3 && sourceKind != kWindowsMedia && sourceKind != kOgg &&
        sourceKind != kMp4 && sourceKind != kFlac && sourceKind != kDsd)
        return;
    const Carried carried = CarriedFrom(*this, sourceKind);
    if (sourceKind != kInfo)
        FillInfo(info, carried);
    if (sourceKind != kId3)
        FillId3(id3, carried);
    if (sourceKind != kWindowsMedia)
        FillWindowsMedia(windowsMedia, carried);
    if (sourceKind != kOgg)
        FillVorbis(ogg, carried, sourceKind == kFlac ? &flac : nullptr, false);
    if (sourceKind != kFlac)
        FillVorbis(flac, carried, sourceKind == kOgg ? &ogg : nullptr, true);
    if (sourceKind != kMp4)
        FillMp4(mp4, carried);
    if (sourceKind != kDsd)
        FillDsd(dsd, carried);
}

int ReadMp3Tag(const char* path, MP3_ID3TagV2* record)
{
    if (!path || !record)
        return 0;
    const int found = GetID3TagV2(path, *record);
    if (found)
        return found;
    MP3_ID3TagV1 v1;
    v1.Init();
    const int read = GetID3TagV1(path, v1);
    if (!read)
        return 0;
    record->set_title(TrimmedV1(v1.title, 30).c_str());
    record->set_artist(TrimmedV1(v1.artist, 30).c_str());
    record->set_album(TrimmedV1(v1.album, 30).c_str());
    record->set_comment(TrimmedV1(v1.comment, v1.track > 0 ? 28 : 30).c_str());
    char genre[32] = {};
    if (GetID3TagV1_GenreName(v1.genre, genre, sizeof genre))
        record->set_genre(genre);
    record->set_year(v1.year);
    record->set_track(v1.track);
    return read;
}
