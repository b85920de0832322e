#include "VxMP3/Id3Tag.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

void MP3_ID3TagV1::Init()
{
    std::memset(title, 0, sizeof title);
    std::memset(artist, 0, sizeof artist);
    std::memset(album, 0, sizeof album);
    std::memset(comment, 0, sizeof comment);
    year = 0;
    track = 0;
    genre = 255;
}

int GetID3TagV1(const char* path, MP3_ID3TagV1& tag)
{
    if (!path)
        return 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), std::fclose);
    unsigned char raw[128];
    if (!file || std::fseek(file.get(), -128, SEEK_END) != 0 || std::fread(raw, 1, 128, file.get()) != 128 ||
        std::memcmp(raw, "TAG", 3) != 0)
        return 0;
    std::memcpy(tag.title, raw + 3, 30);
    std::memcpy(tag.artist, raw + 33, 30);
    std::memcpy(tag.album, raw + 63, 30);
    int year = 0;
    for (int i = 0; i < 4 && std::isdigit(raw[93 + i]); ++i)
        year = year * 10 + (raw[93 + i] - '0');
    tag.year = year;
    std::memcpy(tag.comment, raw + 97, 30);
    // Version 1.1 keeps the track in the last comment byte behind a zero.
    tag.track = raw[125] == 0 && raw[126] != 0 ? raw[126] : 0;
    tag.genre = raw[127];
    return 1;
}
