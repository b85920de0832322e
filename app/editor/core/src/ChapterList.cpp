#include "editor/ChapterList.h"

#include "MediaDecode/MediaDecode.h"
#include "PodAccess/ChapterInfo.h"

#include <algorithm>
#include <cstring>

namespace {

using TextReader = int (*)(const CHAPTER_INFO*, int, char*, int);

// A text of the library in its two steps: the count, then the bytes.
std::string ReadText(const CHAPTER_INFO& info, int index, TextReader read)
{
    const int count = read(&info, index, nullptr, 0);
    if (count <= 0)
        return {};
    std::string text(static_cast<std::size_t>(count), '\0');
    read(&info, index, text.data(), count);
    return text;
}

int CopyText(const std::string* text, char* buffer, int capacity)
{
    if (!text || text->empty() || !buffer || capacity <= 0)
        return 0;
    const int n = std::min(static_cast<int>(text->size()), capacity - 1);
    std::memcpy(buffer, text->data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

} // namespace

int ChapterList::Load(const char* path)
{
    int codec = 0, channels = 0, rate = 0;
    double seconds = 0;
    if (get_3gpp(path, &codec, &channels, &rate, &seconds) != 0 || rate <= 0)
        rate = 44100;
    CHAPTER_INFO info;
    if (read_ChapterInfo(path, &info) != 0)
        return -1;
    const int count = get_ChapterInfo_Count(&info);
    Resize(count);
    for (int i = 0; i < count; ++i) {
        double milliseconds = 0;
        get_ChapterInfo_Millisec(&info, i, &milliseconds);
        int type = 0;
        std::vector<unsigned char> picture(static_cast<std::size_t>(
            std::max(0, get_ChapterInfo_Picture(&info, i, &type, nullptr, 0))));
        if (!picture.empty())
            get_ChapterInfo_Picture(&info, i, &type, reinterpret_cast<char*>(picture.data()),
                                    static_cast<int>(picture.size()));
        ChapterEntry& entry = entries_[static_cast<std::size_t>(i)];
        entry.position = static_cast<std::uint64_t>(rate * milliseconds / 1000.0);
        entry.title = ReadText(info, i, get_ChapterInfo_Title);
        entry.urlTitle = ReadText(info, i, get_ChapterInfo_URLTitle);
        entry.url = ReadText(info, i, get_ChapterInfo_URLData);
        entry.picture = std::move(picture);
    }
    delete_ChapterInfo(&info);
    return 0;
}

void ChapterList::Resize(int count)
{
    entries_.clear();
    entries_.resize(static_cast<std::size_t>(std::max(0, count)));
}

int ChapterList::SetEntry(int index, std::uint64_t position, const char* title, const char* urlTitle,
                          const char* url, const void* picture, int pictureSize)
{
    if (index < 0 || index >= GetCount())
        return -1;
    ChapterEntry& entry = entries_[static_cast<std::size_t>(index)];
    entry.position = position;
    entry.title = title ? title : "";
    entry.urlTitle = urlTitle ? urlTitle : "";
    entry.url = url ? url : "";
    const auto* bytes = static_cast<const unsigned char*>(picture);
    entry.picture.assign(bytes, bytes && pictureSize > 0 ? bytes + pictureSize : bytes);
    return index;
}

const ChapterEntry* ChapterList::At(int index) const
{
    return index >= 0 && index < GetCount() ? &entries_[static_cast<std::size_t>(index)] : nullptr;
}

std::uint64_t ChapterList::GetPosition(int index) const
{
    const ChapterEntry* entry = At(index);
    return entry ? entry->position : 0;
}

int ChapterList::CopyTitle(int index, char* buffer, int capacity) const
{
    const ChapterEntry* entry = At(index);
    return CopyText(entry ? &entry->title : nullptr, buffer, capacity);
}

int ChapterList::CopyUrlTitle(int index, char* buffer, int capacity) const
{
    const ChapterEntry* entry = At(index);
    return CopyText(entry ? &entry->urlTitle : nullptr, buffer, capacity);
}

int ChapterList::CopyUrl(int index, char* buffer, int capacity) const
{
    const ChapterEntry* entry = At(index);
    return CopyText(entry ? &entry->url : nullptr, buffer, capacity);
}

const unsigned char* ChapterList::GetPicture(int index, int* size) const
{
    const ChapterEntry* entry = At(index);
    if (!entry)
        return nullptr;
    if (size)
        *size = static_cast<int>(entry->picture.size());
    return entry->picture.empty() ? nullptr : entry->picture.data();
}
