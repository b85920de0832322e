#include "VorbisComment.h"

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

char** FieldOf(FLACVorbisComment& c, const char* line, std::size_t nameLength)
{
    struct Name {
        const char* name;
        char* FLACVorbisComment::*field;
    };
    static constexpr Name names[] = {
        {"TITLE", &FLACVorbisComment::title},  {"ARTIST", &FLACVorbisComment::artist},
        {"ALBUM", &FLACVorbisComment::album},  {"TRACKNUMBER", &FLACVorbisComment::tracknumber},
        {"DATE", &FLACVorbisComment::date},    {"GENRE", &FLACVorbisComment::genre},
    };
    for (const Name& n : names) {
        if (std::strlen(n.name) == nameLength && strncasecmp(line, n.name, nameLength) == 0)
            return &(c.*n.field);
    }
    return nullptr;
}

}  // namespace

FLACVorbisComment::~FLACVorbisComment()
{
    VorbisCommentClear(this);
}

void VorbisCommentClear(FLACVorbisComment* c)
{
    if (!c)
        return;
    for (char** text : {&c->title, &c->artist, &c->album, &c->tracknumber, &c->date, &c->genre}) {
        std::free(*text);
        *text = nullptr;
    }
    for (int i = 0; i < c->numComments && c->comments; ++i)
        std::free(c->comments[i]);
    std::free(c->comments);
    c->comments = nullptr;
    c->numComments = 0;
}

namespace vxflac {

bool FillComment(FLACVorbisComment& record, const FLAC__StreamMetadata_VorbisComment& block)
{
    VorbisCommentClear(&record);
    std::vector<char*> further;
    bool ok = true;
    for (FLAC__uint32 i = 0; i < block.num_comments && ok; ++i) {
        const auto* line = reinterpret_cast<const char*>(block.comments[i].entry);
        const std::size_t length = block.comments[i].length;
        const char* equals = static_cast<const char*>(std::memchr(line, '=', length));
        char** field = equals ? FieldOf(record, line, static_cast<std::size_t>(equals - line)) : nullptr;
        if (field && !*field) {
            ok = (*field = Copy(equals + 1, length - static_cast<std::size_t>(equals + 1 - line))) != nullptr;
        } else if (char* copy = Copy(line, length)) {
            further.push_back(copy);
        } else {
            ok = false;
        }
    }
    if (ok && !further.empty()) {
        record.comments = static_cast<char**>(std::malloc(further.size() * sizeof(char*)));
        ok = record.comments != nullptr;
        if (ok) {
            std::memcpy(record.comments, further.data(), further.size() * sizeof(char*));
            record.numComments = static_cast<int>(further.size());
        }
    }
    if (!ok) {
        for (char* text : further)
            std::free(text);
        record.comments = nullptr;
        record.numComments = 0;
        VorbisCommentClear(&record);
    }
    return ok;
}

}  // namespace vxflac
