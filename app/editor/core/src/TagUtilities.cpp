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
    if (type != -1) {
        for (std::int32_t i = 0; tag->pictures && i < tag->pictureCount; ++i) {
            DSD_PICTURE* entry = tag->pictures[i];
            if (!entry || entry->pictureType != type)
                continue;
            void* data = AllocDsdTagBlock(static_cast<std::size_t>(size));
            if (!data)
                return -1;
            FreeDsdTagBlock(entry->data);
            entry->data = data;
            entry->dataSize = size;
            return i;
        }
    }

    const auto count = static_cast<std::size_t>(tag->pictureCount < 0 ? 0 : tag->pictureCount);
    auto** array = static_cast<DSD_PICTURE**>(AllocDsdTagBlock((count + 1) * sizeof(DSD_PICTURE*)));
    auto* entry = static_cast<DSD_PICTURE*>(AllocDsdTagBlock(sizeof(DSD_PICTURE)));
    void* data = AllocDsdTagBlock(static_cast<std::size_t>(size));
    if (!array || !entry || !data) {
        FreeDsdTagBlock(array);
        FreeDsdTagBlock(entry);
        FreeDsdTagBlock(data);
        return -1;
    }
    entry->pictureType = type;
    entry->dataSize = size;
    entry->data = data;
    if (tag->pictures && count > 0)
        std::memcpy(array + (front ? 1 : 0), tag->pictures, count * sizeof(DSD_PICTURE*));
    const std::size_t index = front ? 0 : count;
    array[index] = entry;
    FreeDsdTagBlock(tag->pictures);
    tag->pictures = array;
    tag->pictureCount = static_cast<std::int32_t>(count + 1);
    return static_cast<int>(index);
}
