#include "document/InfoListChunk.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "VxWaveCore/ChunkReaders.h"

namespace {

ChunkImage TextItem(FOURCC id, const char* text, std::size_t length)
{
    ChunkImage item;
    item.id = id;
    item.bytes.assign(text, text + length);
    item.bytes.push_back(0);
    return item;
}

std::string TextUpToNul(const std::vector<unsigned char>& bytes)
{
    const auto end = std::find(bytes.begin(), bytes.end(), static_cast<unsigned char>(0));
    return std::string(bytes.begin(), end);
}

} // namespace

std::vector<ChunkImage> BuildInfoListItems(const CWaveInfoText& texts, int capacity)
{
    std::vector<ChunkImage> items;
    if (capacity < 1)
        return items;
    items.push_back(TextItem(mmioFOURCC('I', 'S', 'F', 'T'), kInfoSoftwareName, std::strlen(kInfoSoftwareName)));
    const struct {
        FOURCC id;
        const std::string* text;
    } optional[] = {
        {mmioFOURCC('I', 'C', 'O', 'P'), &texts.copyright},
        {mmioFOURCC('I', 'A', 'R', 'T'), &texts.artist},
        {mmioFOURCC('I', 'N', 'A', 'M'), &texts.title},
        {mmioFOURCC('I', 'C', 'M', 'T'), &texts.comment},
    };
    for (const auto& item : optional) {
        if (static_cast<int>(items.size()) >= capacity)
            break;
        if (!item.text->empty())
            items.push_back(TextItem(item.id, item.text->data(), item.text->size()));
    }
    return items;
}

bool ReadInfoListChunk(const char* path, CWaveInfoText* texts)
{
    if (!path || !texts)
        return false;
    CQVTWaveListInfo list;
    int count = 0;
    if (!list.Open(path) || !list.GetCount(&count) || count == 0 || !list.InitChunkInfo())
        return false;
    std::error_code error;
    const auto fileSize = std::filesystem::file_size(path, error);
    if (error)
        return false;

    bool found = false;
    FOURCC id = 0;
    int size = 0;
    while (list.NextChunkInfo(&id, &size)) {
        std::string* target = nullptr;
        if (id == mmioFOURCC('I', 'C', 'O', 'P'))
            target = &texts->copyright;
        else if (id == mmioFOURCC('I', 'A', 'R', 'T'))
            target = &texts->artist;
        else if (id == mmioFOURCC('I', 'N', 'A', 'M'))
            target = &texts->title;
        else if (id == mmioFOURCC('I', 'C', 'M', 'T'))
            target = &texts->comment;
        if (!target)
            continue;
        // A stated size past the end of the file cannot be read: the walk ends.
        if (static_cast<std::uintmax_t>(size) > fileSize)
            break;
        std::vector<unsigned char> body(static_cast<std::size_t>(size));
        QVTFILECHUNKINFO chunk{0, 0, body.data()};
        if (!list.GetChunkInfo(&chunk))
            break;
        *target = TextUpToNul(body);
        found = true;
    }
    return found;
}
