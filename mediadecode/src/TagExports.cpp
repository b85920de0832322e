// get_IDTag and put_IDTag.
#include "Mp4TagReader.h"
#include "Mp4TagWriter.h"

#include "MediaDecode/MediaDecode.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void ClearBuffer(char* buffer, int capacity)
{
    if (buffer != nullptr && capacity > 0)
        std::memset(buffer, 0, static_cast<std::size_t>(capacity));
}

void CopyItem(const TagItemList& items, const char* name, char* buffer, int capacity)
{
    const std::string* value = items.find(name);
    if (value == nullptr || buffer == nullptr || capacity <= 0)
        return;
    const std::size_t n = std::min(value->size(), static_cast<std::size_t>(capacity - 1));
    std::memcpy(buffer, value->data(), n);
    buffer[n] = '\0';
}

int NumberItem(const TagItemList& items, const char* name)
{
    const std::string* value = items.find(name);
    return value == nullptr ? 0 : std::atoi(value->c_str());
}

}  // namespace

int get_IDTag(const char* path, MP4_META* meta)
{
    ClearBuffer(meta->title, meta->titleSize);
    ClearBuffer(meta->artist, meta->artistSize);
    ClearBuffer(meta->writer, meta->writerSize);
    ClearBuffer(meta->album, meta->albumSize);
    ClearBuffer(meta->comment, meta->commentSize);
    ClearBuffer(meta->genre, meta->genreSize);
    ClearBuffer(meta->tool, meta->toolSize);
    ClearBuffer(meta->group, meta->groupSize);
    ClearBuffer(meta->copyright, meta->copyrightSize);
    meta->year = meta->track = meta->totalTracks = meta->disc = meta->totalDiscs = 0;
    meta->compilation = meta->tempo = 0;

    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return -1;
    FileByteSource source(file);
    Mp4TagReader reader;
    ReadMp4Tags(source, false, reader);
    std::fclose(file);

    const TagItemList& items = reader.items;
    CopyItem(items, "title", meta->title, meta->titleSize);
    CopyItem(items, "artist", meta->artist, meta->artistSize);
    CopyItem(items, "writer", meta->writer, meta->writerSize);
    CopyItem(items, "comment", meta->comment, meta->commentSize);
    CopyItem(items, "album", meta->album, meta->albumSize);
    CopyItem(items, "genre", meta->genre, meta->genreSize);
    CopyItem(items, "tool", meta->tool, meta->toolSize);
    CopyItem(items, "group", meta->group, meta->groupSize);
    CopyItem(items, "copyright", meta->copyright, meta->copyrightSize);
    if (items.find("track") != nullptr) {
        meta->track = NumberItem(items, "track");
        meta->totalTracks = NumberItem(items, "totaltracks");
    }
    if (items.find("disc") != nullptr) {
        meta->disc = NumberItem(items, "disc");
        meta->totalDiscs = NumberItem(items, "totaldiscs");
    }
    meta->year = NumberItem(items, "date");
    meta->tempo = NumberItem(items, "tempo");
    const std::string* compilation = items.find("compilation");
    meta->compilation = compilation != nullptr && !compilation->empty() && (*compilation)[0] == 1 ? 1 : 0;
    return 0;
}

int put_IDTag(const char* path, const MP4_META* meta)
{
    return WriteMp4Tags(path, *meta);
}
