#include "VxDSD/DsdTagRecord.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

DSD_TAG::DSD_TAG() : pictureCount(0), pictures(nullptr)
{
    Clear();
}

DSD_TAG::~DSD_TAG()
{
    Clear();
}

void DSD_TAG::Clear()
{
    for (int i = 0; pictures && i < pictureCount; ++i) {
        if (pictures[i])
            std::free(pictures[i]->data);
        std::free(pictures[i]);
    }
    std::free(pictures);
    fileType = 0;
    for (char* text : {title, artist, album, comment, track, genre, composer, copyright})
        std::memset(text, 0, TextSize);
    year = 0;
    pictureCount = 0;
    pictures = nullptr;
}

int DSD_TAG::AddPicture(int dataSize, int pictureType, bool atFront)
{
    const std::size_t bytes = dataSize > 0 ? static_cast<std::size_t>(dataSize) : 0;
    if (pictureType != -1) {
        for (int i = 0; i < pictureCount; ++i) {
            DSD_PICTURE* p = pictures[i];
            if (p->pictureType != pictureType)
                continue;
            auto* data = static_cast<unsigned char*>(std::calloc(bytes ? bytes : 1, 1));
            if (!data)
                return -1;
            std::free(p->data);
            p->data = data;
            p->dataSize = static_cast<std::int32_t>(bytes);
            return i;
        }
    }
    auto** list = static_cast<DSD_PICTURE**>(std::calloc(static_cast<std::size_t>(pictureCount) + 1, sizeof(DSD_PICTURE*)));
    auto* picture = static_cast<DSD_PICTURE*>(std::calloc(1, sizeof(DSD_PICTURE)));
    auto* data = static_cast<unsigned char*>(std::calloc(bytes ? bytes : 1, 1));
    if (!list || !picture || !data) {
        std::free(list);
        std::free(picture);
        std::free(data);
        return -1;
    }
    picture->pictureType = pictureType;
    picture->dataSize = static_cast<std::int32_t>(bytes);
    picture->data = data;
    const int offset = atFront ? 1 : 0;
    for (int i = 0; i < pictureCount; ++i)
        list[i + offset] = pictures[i];
    const int index = atFront ? 0 : pictureCount;
    list[index] = picture;
    std::free(pictures);
    pictures = list;
    ++pictureCount;
    return index;
}

DSD_PICTURE* DSD_TAG::GetPicture(int index) const
{
    return pictures && index >= 0 && index < pictureCount ? pictures[index] : nullptr;
}

char* DSD_TAG::GetPictureDescription(int index) const
{
    DSD_PICTURE* p = GetPicture(index);
    return p ? p->description : nullptr;
}

unsigned char* DSD_TAG::GetPictureData(int index) const
{
    DSD_PICTURE* p = GetPicture(index);
    return p ? p->data : nullptr;
}
