#include "OpenTags.h"

#include "document/FileKinds.h"
#include "document/InfoListChunk.h"
#include "editor/TagUtilities.h"
#include "editor/WaveEditorModel.h"

#include "MediaDecode/MediaDecode.h"
#include "VxFLAC/VxFLAC.h"
#include "VxMP3/Mp3Decoder.h"
#include "VxOggVorbis/VxOggVorbis.h"
#include "VxWaveCore/WindowsMediaTags.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

std::string Text(const char* text)
{
    return text ? text : "";
}

void ReadOggTags(WaveEditorModel& model, const char* source)
{
    OggVorbisInfo info{};
    if (!IsOggVorbis(source, &info))
        return;
    model.bitRate = static_cast<std::uint32_t>(std::lround(info.bitRateNominal / 1000.0));
    OggVorbisComment comment{};
    if (!GetOggComment(source, &comment))
        return;
    model.Tags().ogg = VorbisTexts(comment.title, comment.artist, comment.album, comment.track, comment.date,
                                   comment.genre, comment.count, comment.comments);
    FreeOggCommentBuffer(&comment);
    model.Tags().FillTagRecords(EDFILE_OGG);
}

// Texts come as UTF-8 into buffers of this size.
constexpr int kMp4TextBytes = 1531;

void ReadMp4Tags(WaveEditorModel& model, const char* source)
{
    char buffers[8][kMp4TextBytes] = {};
    MP4_META meta{};
    char** fields[] = {&meta.title, &meta.artist, &meta.writer, &meta.album,
                       &meta.comment, &meta.genre, &meta.tool, &meta.group};
    int* sizes[] = {&meta.titleSize, &meta.artistSize, &meta.writerSize, &meta.albumSize,
                    &meta.commentSize, &meta.genreSize, &meta.toolSize, &meta.groupSize};
    for (int i = 0; i < 8; ++i) {
        *fields[i] = buffers[i];
        *sizes[i] = kMp4TextBytes - 1; // the last byte stays the terminator
    }
    if (get_IDTag(source, &meta) != 0)
        return;
    auto ansi = [](const char* utf8) {
        const std::unique_ptr<char[]> converted = Utf8ToAnsi(utf8);
        return Text(converted.get());
    };
    CMp4MetaText& mp4 = model.Tags().mp4;
    mp4.title = ansi(meta.title);
    mp4.artist = ansi(meta.artist);
    mp4.writer = ansi(meta.writer);
    mp4.album = ansi(meta.album);
    mp4.comment = ansi(meta.comment);
    mp4.genre = ansi(meta.genre);
    mp4.tool = ansi(meta.tool);
    mp4.group = ansi(meta.group);
    mp4.year = meta.year;
    mp4.track = meta.track;
    mp4.totalTracks = meta.totalTracks;
    mp4.disc = meta.disc;
    mp4.totalDiscs = meta.totalDiscs;
    mp4.compilation = meta.compilation;
    mp4.tempo = meta.tempo;
    model.Tags().FillTagRecords(EDFILE_M4A);
}

void ReadWindowsMediaTags(EditorTagRecords& tags, const char* source)
{
    if (!vdIsWmTagAvailable())
        return;
    SongTagFields& fields = tags.windowsMedia;
    ClearSongTagFields(&fields);
    CWMMeta_ID3TagV1AndCopyright meta{fields.title,   sizeof fields.title,   fields.artist, sizeof fields.artist,
                                      fields.album,   sizeof fields.album,   -1,            fields.comment,
                                      sizeof fields.comment, -1,             fields.genre,  sizeof fields.genre,
                                      -1,             fields.copyright,      sizeof fields.copyright};
    if (!vdGetWmIDTagV1AndCopyright(source, &meta)) {
        ClearSongTagFields(&fields);
        return;
    }
    fields.year = meta.nYear;
    fields.track = meta.nTrack;
    fields.third = meta.nGenre;
    tags.FillTagRecords(EDFILE_WMA);
}

bool Empty(const CWaveTagText& t)
{
    return t.title.empty() && t.artist.empty() && t.album.empty() && t.track.empty() && t.date.empty() &&
           t.genre.empty() && t.comments.empty();
}

} // namespace

void TakeFlacComment(WaveEditorModel& model, const FLACVorbisComment& comment)
{
    model.Tags().flac = VorbisTexts(comment.title, comment.artist, comment.album, comment.tracknumber, comment.date,
                                    comment.genre, comment.numComments, comment.comments);
}

void ReadTagsAtOpen(WaveEditorModel& model, const char* source)
{
    EditorTagRecords& tags = model.Tags();
    switch (model.fileKind) {
    case EDFILE_WAVE:
        if (ReadInfoListChunk(source, &tags.info))
            tags.FillTagRecords(EDFILE_WAVE);
        break;
    case EDFILE_MP3: {
        MP3FileInfo info{};
        if (IsMP3File(source, &info))
            model.bitRate = static_cast<std::uint32_t>(info.bitRate);
        if (ReadMp3Tag(source, &tags.id3))
            tags.FillTagRecords(EDFILE_MP3);
        break;
    }
    case EDFILE_WMA:
        ReadWindowsMediaTags(tags, source);
        break;
    case EDFILE_OGG:
        ReadOggTags(model, source);
        break;
    case EDFILE_M4A:
        ReadMp4Tags(model, source);
        break;
    case EDFILE_FLAC:
        if (!Empty(tags.flac))
            tags.FillTagRecords(EDFILE_FLAC);
        break;
    default:
        break;
    }
}
