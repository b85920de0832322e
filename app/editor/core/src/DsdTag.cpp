#include "editor/DsdTag.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

void* AllocDsdTagBlock(std::size_t bytes)
{
    return std::calloc(bytes == 0 ? 1 : bytes, 1);
}

void FreeDsdTagBlock(void* block)
{
    std::free(block);
}

void DSD_TAG::Clear()
{
    for (std::int32_t i = 0; pictures && i < pictureCount; ++i) {
        if (pictures[i])
            FreeDsdTagBlock(pictures[i]->data);
        FreeDsdTagBlock(pictures[i]);
    }
    FreeDsdTagBlock(pictures);
    pictures = nullptr;
    pictureCount = 0;
    fileType = 0;
    year = 0;
    for (char* text : {title, artist, album, comment, track, genre, composer, copyright})
        std::memset(text, 0, 514);
}

void ClearWaveTagInfo(DSD_TAG* tag)
{
    if (tag)
        tag->Clear();
}
