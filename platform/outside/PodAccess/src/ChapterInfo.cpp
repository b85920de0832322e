#include "PodAccess/ChapterInfo.h"

#include "ChapterBoxes.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// A moov box larger than this is not read for its chapters.
constexpr std::uint64_t kMaxMoovBytes = 64u << 20;

std::uint64_t BigEndian(const unsigned char* p, int bytes)
{
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = v << 8 | p[i];
    return v;
}

// The moov box's payload, walking the top-level boxes of the file.
bool ReadMoov(const char* path, std::vector<std::uint8_t>* moov)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const auto fileSize = static_cast<std::uint64_t>(in.tellg());
    std::uint64_t at = 0;
    while (fileSize - at >= 8) {
        unsigned char header[16];
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(header), 8))
            return false;
        std::uint64_t size = BigEndian(header, 4);
        std::uint64_t headerSize = 8;
        if (size == 1) {
            if (!in.read(reinterpret_cast<char*>(header + 8), 8))
                return false;
            size = BigEndian(header + 8, 8);
            headerSize = 16;
        } else if (size == 0) {
            size = fileSize - at;
        }
        if (size < headerSize || size > fileSize - at)
            return false;
        if (std::memcmp(header + 4, "moov", 4) == 0) {
            if (size - headerSize > kMaxMoovBytes)
                return false;
            moov->resize(static_cast<std::size_t>(size - headerSize));
            return static_cast<bool>(in.read(reinterpret_cast<char*>(moov->data()),
                                             static_cast<std::streamsize>(moov->size())));
        }
        at += size;
    }
    return false;
}

const std::vector<Mp4Chapter>* Chapters(const CHAPTER_INFO* info)
{
    return info ? static_cast<const std::vector<Mp4Chapter>*>(info->chapters) : nullptr;
}

const Mp4Chapter* At(const CHAPTER_INFO* info, int index)
{
    const std::vector<Mp4Chapter>* chapters = Chapters(info);
    if (!chapters || index < 0 || static_cast<std::size_t>(index) >= chapters->size())
        return nullptr;
    return &(*chapters)[static_cast<std::size_t>(index)];
}

} // namespace

int read_ChapterInfo(const char* path, CHAPTER_INFO* info)
{
    if (!path || !info)
        return -1;
    std::vector<std::uint8_t> moov;
    if (!ReadMoov(path, &moov))
        return -1;
    std::size_t udta = 0, udtaSize = 0, chpl = 0, chplSize = 0;
    if (!FindBox(moov.data(), moov.size(), "udta", &udta, &udtaSize) ||
        !FindBox(moov.data() + udta, udtaSize, "chpl", &chpl, &chplSize))
        return -1;
    auto chapters = std::make_unique<std::vector<Mp4Chapter>>(ParseChplPayload(moov.data() + udta + chpl, chplSize));
    if (chapters->empty())
        return -1;
    delete_ChapterInfo(info);
    info->chapters = chapters.release();
    return 0;
}

int get_ChapterInfo_Count(const CHAPTER_INFO* info)
{
    const std::vector<Mp4Chapter>* chapters = Chapters(info);
    return chapters ? static_cast<int>(chapters->size()) : 0;
}

int get_ChapterInfo_Millisec(const CHAPTER_INFO* info, int index, double* milliseconds)
{
    const Mp4Chapter* chapter = At(info, index);
    if (!chapter || !milliseconds)
        return -1;
    *milliseconds = chapter->milliseconds;
    return 0;
}

int get_ChapterInfo_Title(const CHAPTER_INFO* info, int index, char* buffer, int length)
{
    const Mp4Chapter* chapter = At(info, index);
    if (!chapter)
        return 0;
    const int count = static_cast<int>(chapter->title.size());
    if (buffer && length > 0)
        std::memcpy(buffer, chapter->title.data(), static_cast<std::size_t>(std::min(count, length)));
    return count;
}

// The "chpl" box holds neither URLs nor pictures.
int get_ChapterInfo_URLTitle(const CHAPTER_INFO*, int, char*, int)
{
    return 0;
}

int get_ChapterInfo_URLData(const CHAPTER_INFO*, int, char*, int)
{
    return 0;
}

int get_ChapterInfo_Picture(const CHAPTER_INFO*, int, int* type, char*, int)
{
    if (type)
        *type = 0;
    return 0;
}

void delete_ChapterInfo(CHAPTER_INFO* info)
{
    if (!info)
        return;
    delete static_cast<std::vector<Mp4Chapter>*>(info->chapters);
    info->chapters = nullptr;
}
