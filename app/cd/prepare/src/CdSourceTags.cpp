#include "cdprepare/CdSourceTags.h"

#include "MediaDecode/MediaDecode.h"
#include "VxMP3/Id3Tag.h"
#include "document/InfoListChunk.h"

#include <cstring>

namespace {

bool IsUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2)
                return false;
        i += length;
    }
    return true;
}

// A fixed version 1 field: cut at its first zero, padding blanks dropped;
// bytes that are not UTF-8 are read as Latin-1.
std::string V1Field(const char (&field)[30])
{
    std::string text(field, strnlen(field, sizeof field));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    if (IsUtf8(text))
        return text;
    std::string converted;
    for (unsigned char c : text) {
        if (c < 0x80) {
            converted += static_cast<char>(c);
        } else {
            converted += static_cast<char>(0xC0 | (c >> 6));
            converted += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return converted;
}

// MP4 texts are UTF-8 already, as the track list keeps them.
CdSourceTags Mp4Tags(const std::string& path)
{
    char title[1531] = {}, artist[1531] = {};
    MP4_META meta{};
    meta.title = title;
    meta.titleSize = sizeof title - 1;
    meta.artist = artist;
    meta.artistSize = sizeof artist - 1;
    CdSourceTags tags;
    if (get_IDTag(path.c_str(), &meta) == 0) {
        tags.title = title;
        tags.artist = artist;
    }
    return tags;
}

} // namespace

CdSourceTags ReadCdSourceTags(const std::string& path, CdSourceKind kind)
{
    CdSourceTags tags;
    if (kind == CdSourceKind::PcmWave || kind == CdSourceKind::FloatWave) {
        CWaveInfoText info;
        if (ReadInfoListChunk(path.c_str(), &info)) {
            tags.title = info.title;
            tags.artist = info.artist;
        }
    } else if (kind == CdSourceKind::Mp3) {
        MP3_ID3TagV2 v2;
        MP3_ID3TagV1 v1;
        v1.Init();
        if (GetID3TagV2(path.c_str(), v2)) {
            tags.title = v2.title() ? v2.title() : "";
            tags.artist = v2.artist() ? v2.artist() : "";
        } else if (GetID3TagV1(path.c_str(), v1)) {
            tags.title = V1Field(v1.title);
            tags.artist = V1Field(v1.artist);
        }
    } else if (kind == CdSourceKind::Mp4Aac) {
        tags = Mp4Tags(path);
    }
    return tags;
}
