#include "dialogs/BatchDecode.h"

#include "document/FileKinds.h"
#include "document/ImportConverters.h"
#include "document/InfoListChunk.h"
#include "editor/TagUtilities.h"

#include "VxOggVorbis/VxOggVorbis.h"

#include <cstdio>

namespace {

std::string Reason(const char* kind, const std::string& detail)
{
    std::string text = std::string("the ") + kind + " file could not be decoded";
    if (!detail.empty())
        text += " (" + detail + ")";
    return text;
}

void ReadOggTags(const char* source, BatchSourceTags* tags)
{
    OggVorbisComment comment{};
    if (!GetOggComment(source, &comment))
        return;
    tags->records.ogg = VorbisTexts(comment.title, comment.artist, comment.album, comment.track, comment.date,
                                    comment.genre, comment.count, comment.comments);
    FreeOggCommentBuffer(&comment);
    tags->records.FillTagRecords(EDFILE_OGG);
    tags->kind = EDFILE_OGG;
}

} // namespace

bool DecodeBatchSource(const std::string& path, std::string* work, std::string* error, BatchSourceTags* tags)
{
    work->clear();
    const char* source = path.c_str();
    // No owner: no wait dialog, only the status-bar progress.
    const HWND owner = nullptr;
    int status = 0;
    std::string decoded;
    std::string detail;
    const char* kind = nullptr;
    int done = 0;
    switch (DetectEditorFileKind(source, nullptr)) {
    case EDFILE_MP3:
        kind = "MP3";
        // Beyond the classic wave limits the stream decoder writes the 64-bit layout.
        done = FitsClassicWaveLimit(source, EDFILE_MP3) ? DecodeMp3File(source, decoded, &status, owner, false, detail)
                                                        : DecodeMp3Stream(source, decoded, &status, owner, false, detail);
        if (done && ReadMp3Tag(source, &tags->records.id3)) {
            tags->records.FillTagRecords(EDFILE_MP3);
            tags->kind = EDFILE_MP3;
        }
        break;
    case EDFILE_OGG:
        kind = "Ogg Vorbis";
        done = DecodeOggFile(source, decoded, &status, owner);
        if (done)
            ReadOggTags(source, tags);
        break;
    case EDFILE_FLAC: {
        kind = "FLAC";
        FLACVorbisComment comment;
        done = DecodeFlacFile(source, decoded, &comment, &status, owner);
        if (done) {
            tags->records.flac = VorbisTexts(comment.title, comment.artist, comment.album, comment.tracknumber,
                                             comment.date, comment.genre, comment.numComments, comment.comments);
            tags->records.FillTagRecords(EDFILE_FLAC);
            tags->kind = EDFILE_FLAC;
        }
        break;
    }
    default:
        if (ReadInfoListChunk(source, &tags->records.info)) {
            tags->records.FillTagRecords(EDFILE_WAVE);
            tags->kind = EDFILE_WAVE;
        }
        return true;
    }
    if (done) {
        *work = decoded;
        return true;
    }
    if (!decoded.empty())
        std::remove(decoded.c_str());
    *error = Reason(kind, detail);
    return false;
}
