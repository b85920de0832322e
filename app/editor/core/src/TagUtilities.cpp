#include "editor/TagUtilities.h"

#include <cstring>
#include <string>

#include "shell/TextBytes.h"

std::unique_ptr<char[]> Utf8ToAnsi(const char* text)
{
    if (!text || !*text)
        return nullptr;
    const std::size_t length = std::strlen(text);
    std::string converted;
    converted.reserve(length);
    for (std::size_t i = 0; i < length;) {
        const std::size_t size = Utf8SequenceLength(text, length, i);
        if (size == 1 && static_cast<unsigned char>(text[i]) >= 0x80)
            converted += "\xEF\xBF\xBD";
        else
            converted.append(text + i, size);
        i += size;
    }
    auto result = std::make_unique<char[]>(converted.size() + 1);
    std::memcpy(result.get(), converted.c_str(), converted.size() + 1);
    return result;
}

SongTagFields* CopyTagTextRecord(SongTagFields* destination, const SongTagFields* source)
{
    if (destination && source && destination != source)
        std::memcpy(destination, source, sizeof(SongTagFields));
    return destination;
}

int AddDsdTagPicture(DSD_TAG* tag, int size, int type, bool front)
{
    if (!tag || size < 0)
        return -1;
    return tag->AddPicture(size, type, front);
}

CWaveTagText VorbisTexts(const char* title, const char* artist, const char* album, const char* track,
                         const char* date, const char* genre, int count, char* const* comments)
{
    const auto text = [](const char* t) { return std::string(t ? t : ""); };
    CWaveTagText texts{text(title), text(artist), text(album), text(track), text(date), text(genre), {}};
    for (int i = 0; i < count; ++i)
        texts.comments.push_back(text(comments[i]));
    return texts;
}
