#include "editor/TagFileWrite.h"

#include "editor/FileReplaceGuard.h"
#include "editor/TagUtilities.h"

#include "MediaDecode/MediaDecode.h"
#include "VxDSD/VxDSD.h"
#include "VxFLAC/VxFLAC.h"
#include "VxOggVorbis/VxOggVorbis.h"
#include "VxWaveCore/DSDRenderer.h"
#include "VxWaveCore/WindowsMediaTags.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The libraries' records hold writable pointers but do not write through
// them when they write a file.
char* Writable(const std::string& text)
{
    return const_cast<char*>(text.c_str());
}

int Result(bool written)
{
    return written ? TAG_WRITE_DONE : TAG_WRITE_FAILED;
}

bool WriteWindowsMedia(const SongTagFields& fields, const char* path)
{
    SongTagFields copy;
    CopyTagTextRecord(&copy, &fields);
    CWMMeta_ID3TagV1AndCopyright meta{};
    meta.pszTitle = copy.title;
    meta.pszArtist = copy.artist;
    meta.pszAlbum = copy.album;
    meta.pszComment = copy.comment;
    meta.pszGenre = copy.genre;
    meta.pszCopyright = copy.copyright;
    meta.dwTitleSize = meta.dwArtistSize = meta.dwAlbumSize = meta.dwCommentSize = meta.dwGenreSize =
        meta.dwCopyrightSize = sizeof copy.title;
    meta.nYear = copy.year;
    meta.nTrack = copy.track;
    meta.nGenre = GenreNumberOf(copy.genre);
    return vdPutWmIDTagV1AndCopyright(path, &meta) != 0;
}

bool WriteOgg(const CWaveTagText& set, const char* path)
{
    std::vector<char*> lines;
    for (const std::string& line : set.comments)
        lines.push_back(Writable(line));
    OggVorbisComment comment{Writable(set.title), Writable(set.artist), Writable(set.album), Writable(set.track),
                             Writable(set.date),  Writable(set.genre),  static_cast<int>(lines.size()),
                             lines.data()};
    return PutOggComment(path, &comment) != 0;
}

bool WriteFlac(const CWaveTagText& set, const char* path)
{
    // The record frees its texts itself.
    FLACVorbisComment comment;
    char** texts[] = {&comment.title, &comment.artist, &comment.album, &comment.tracknumber, &comment.date,
                      &comment.genre};
    const std::string* values[] = {&set.title, &set.artist, &set.album, &set.track, &set.date, &set.genre};
    for (int i = 0; i < 6; ++i)
        if (!(*texts[i] = strdup(values[i]->c_str())))
            return false;
    comment.comments = static_cast<char**>(std::calloc(set.comments.size() + 1, sizeof(char*)));
    if (!comment.comments)
        return false;
    for (const std::string& line : set.comments)
        if (!(comment.comments[comment.numComments++] = strdup(line.c_str())))
            return false;
    return FLAC_PutVorbisComment(path, &comment) != 0;
}

// Texts go out as UTF-8; the copyright, which the record does not hold, is
// kept from the file.
bool WriteMp4(const CMp4MetaText& texts, const char* path)
{
    char copyright[1531] = {};
    MP4_META old{};
    old.copyright = copyright;
    old.copyrightSize = sizeof copyright - 1;
    if (get_IDTag(path, &old) != 0)
        return false;
    MP4_META meta{};
    const struct {
        char** text;
        int* size;
        const std::string& value;
    } items[] = {{&meta.title, &meta.titleSize, texts.title},     {&meta.artist, &meta.artistSize, texts.artist},
                 {&meta.writer, &meta.writerSize, texts.writer},  {&meta.album, &meta.albumSize, texts.album},
                 {&meta.comment, &meta.commentSize, texts.comment}, {&meta.genre, &meta.genreSize, texts.genre},
                 {&meta.tool, &meta.toolSize, texts.tool},        {&meta.group, &meta.groupSize, texts.group}};
    for (const auto& item : items) {
        *item.text = Writable(item.value);
        *item.size = static_cast<int>(item.value.size());
    }
    meta.copyright = copyright;
    meta.copyrightSize = static_cast<int>(std::strlen(copyright));
    meta.year = texts.year;
    meta.track = texts.track;
    meta.totalTracks = texts.totalTracks;
    meta.disc = texts.disc;
    meta.totalDiscs = texts.totalDiscs;
    meta.compilation = texts.compilation;
    meta.tempo = texts.tempo;
    return put_IDTag(path, &meta) == 0;
}

// The DSF file is copied with the new tag beside itself, then moved over it.
bool WriteDsf(const DSD_TAG& tag, const char* path)
{
    DSD_INFO info{};
    struct stat st {};
    if (DSDInfo(path, &info) != 0 || info.fileType != DSD_FILE_DSF || stat(path, &st) != 0)
        return false;
    std::string temporary = std::string(path) + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    const bool moded = fchmod(fd, st.st_mode & 07777) == 0;
    close(fd);
    FileReplaceGuard guard;
    guard.SetPaths(path, temporary);
    CDSDRenderer renderer(1);
    guard.SetCommit(moded && renderer.SaveDSFFromDSF(path, temporary.c_str(), &info,
                                                     const_cast<DSD_TAG*>(&tag)) == 1);
    return moded && guard.Commit();
}

} // namespace

int GenreNumberOf(const char* name)
{
    if (!name || !*name)
        return -1;
    char buffer[128];
    for (int number = 0; wvGetGenreName(number, buffer, sizeof buffer); ++number)
        if (strcasecmp(buffer, name) == 0)
            return number;
    return -1;
}

int WriteTagsToFile(int kind, const EditorTagRecords& tags, const char* path)
{
    if (!path || !*path)
        return TAG_WRITE_FAILED;
    switch (kind) {
    case 9:
        return Result(PutID3TagV2(path, tags.id3) != 0);
    case 10:
        if (!vdIsWmTagAvailable())
            return TAG_WRITE_NOT_SUPPORTED;
        return Result(WriteWindowsMedia(tags.windowsMedia, path));
    case 11:
        return Result(WriteOgg(tags.ogg, path));
    case 13:
        return Result(WriteMp4(tags.mp4, path));
    case 18:
        return Result(WriteFlac(tags.flac, path));
    case 24:
        return Result(WriteDsf(tags.dsd, path));
    default:
        return TAG_WRITE_NOT_SUPPORTED;
    }
}
