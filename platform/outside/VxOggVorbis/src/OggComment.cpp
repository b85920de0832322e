#include "OggFile.h"

#include "VxOggVorbis/VxOggVorbis.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

char* Copy(const char* text, std::size_t length)
{
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy) {
        std::memcpy(copy, text, length);
        copy[length] = 0;
    }
    return copy;
}

// The field a comment line fills, or null for a further line.
char** FieldOf(OggVorbisComment& c, const char* line, std::size_t nameLength)
{
    struct Name {
        const char* name;
        char* OggVorbisComment::*field;
    };
    static constexpr Name names[] = {
        {"TITLE", &OggVorbisComment::title},      {"ARTIST", &OggVorbisComment::artist},
        {"ALBUM", &OggVorbisComment::album},      {"TRACKNUMBER", &OggVorbisComment::track},
        {"DATE", &OggVorbisComment::date},        {"GENRE", &OggVorbisComment::genre},
    };
    for (const Name& n : names) {
        if (std::strlen(n.name) == nameLength && strncasecmp(line, n.name, nameLength) == 0)
            return &(c.*n.field);
    }
    return nullptr;
}

}  // namespace

void FreeOggCommentBuffer(OggVorbisComment* comment)
{
    if (!comment)
        return;
    for (char* text : {comment->title, comment->artist, comment->album, comment->track, comment->date, comment->genre})
        std::free(text);
    for (int i = 0; i < comment->count && comment->comments; ++i)
        std::free(comment->comments[i]);
    std::free(comment->comments);
    *comment = OggVorbisComment{};
}

int GetOggComment(const char* path, OggVorbisComment* comment)
{
    if (!comment)
        return 0;
    vxogg::OggFile file;
    if (!file.Open(path))
        return 0;
    const vorbis_comment* vc = ov_comment(file.Get(), -1);
    if (!vc)
        return 0;
    FreeOggCommentBuffer(comment);
    std::vector<char*> further;
    bool ok = true;
    for (int i = 0; i < vc->comments && ok; ++i) {
        const char* line = vc->user_comments[i];
        const auto length = static_cast<std::size_t>(vc->comment_lengths[i]);
        const char* equals = static_cast<const char*>(std::memchr(line, '=', length));
        char** field = equals ? FieldOf(*comment, line, static_cast<std::size_t>(equals - line)) : nullptr;
        if (field && !*field) {
            ok = (*field = Copy(equals + 1, length - static_cast<std::size_t>(equals + 1 - line))) != nullptr;
        } else {
            char* copy = Copy(line, length);
            ok = copy != nullptr;
            if (ok)
                further.push_back(copy);
        }
    }
    if (ok && !further.empty()) {
        comment->comments = static_cast<char**>(std::malloc(further.size() * sizeof(char*)));
        ok = comment->comments != nullptr;
        if (ok) {
            std::memcpy(comment->comments, further.data(), further.size() * sizeof(char*));
            comment->count = static_cast<int>(further.size());
        }
    }
    if (!ok) {
        for (char* text : further)
            std::free(text);
        comment->comments = nullptr;
        comment->count = 0;
        FreeOggCommentBuffer(comment);
        return 0;
    }
    return 1;
}
