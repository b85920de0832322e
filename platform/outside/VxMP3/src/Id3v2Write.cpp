#include "VxMP3/Id3Tag.h"
#include "VxMP3/Mp3Decoder.h"

#include "GenreNames.h"

#include "VxOutside/FileReplacement.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::size_t kHeaderSize = 10;

std::uint32_t SyncSafe(const unsigned char* at)
{
    return (at[0] & 0x7Fu) << 21 | (at[1] & 0x7Fu) << 14 | (at[2] & 0x7Fu) << 7 | (at[3] & 0x7Fu);
}

std::uint32_t Plain(const unsigned char* at)
{
    return static_cast<std::uint32_t>(at[0]) << 24 | at[1] << 16 | at[2] << 8 | at[3];
}

void PutSize(Bytes& out, std::size_t at, std::uint32_t size, bool syncSafe)
{
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] =
            static_cast<unsigned char>(syncSafe ? (size >> (21 - 7 * i)) & 0x7F : size >> (24 - 8 * i));
}

// The tag at the start of a file: its version, total length and the frames
// worth keeping (its body without extended header, when that can be read).
struct OldTag {
    int version = 0;       // 3 or 4 when the frames can be kept
    std::uint32_t length = 0;
    Bytes frames;
};

bool ReadOldTag(std::FILE* in, OldTag* tag)
{
    unsigned char header[kHeaderSize];
    const std::size_t got = std::fread(header, 1, kHeaderSize, in);
    if (got < kHeaderSize || std::memcmp(header, "ID3", 3) != 0)
        return !std::ferror(in);
    const bool footer = header[3] == 4 && (header[5] & 0x10);
    const std::uint32_t declared = SyncSafe(header + 6);
    tag->length = static_cast<std::uint32_t>(kHeaderSize + declared + (footer ? 10 : 0));
    // A tag the file cannot hold is refused before its buffer is made.
    struct stat info {};
    if (::fstat(::fileno(in), &info) != 0 ||
        static_cast<std::uint64_t>(info.st_size) < kHeaderSize + std::uint64_t{declared})
        return false;
    Bytes body(declared);
    if (std::fread(body.data(), 1, body.size(), in) != body.size())
        return false;
    const bool unsynchronised = header[5] & 0x80;
    if ((header[3] != 3 && header[3] != 4) || unsynchronised)
        return true; // its frames cannot be copied as they are
    std::size_t start = 0;
    if (header[5] & 0x40) {
        if (body.size() < 4)
            return true;
        start = header[3] == 4 ? SyncSafe(body.data()) : Plain(body.data()) + 4;
        if (start > body.size())
            return true;
    }
    tag->version = header[3];
    tag->frames.assign(body.begin() + static_cast<std::ptrdiff_t>(start), body.end());
    return true;
}

// A COMM frame body without a description, in any text encoding.
bool PlainComment(const unsigned char* body, std::size_t size)
{
    if (size < 5)
        return false;
    if (body[0] == 0 || body[0] == 3)
        return body[4] == 0;
    if (size < 6)
        return false;
    const bool bom = (body[4] == 0xFF && body[5] == 0xFE) || (body[4] == 0xFE && body[5] == 0xFF);
    const std::size_t at = bom ? 6 : 4;
    return size >= at + 2 && body[at] == 0 && body[at + 1] == 0;
}

// The old frames minus those the record replaces.
Bytes KeptFrames(const OldTag& old)
{
    static const char* const replaced[] = {"TIT2", "TPE1", "TALB", "TCON", "TYER", "TDRC", "TRCK", "TCOM", "TCOP"};
    Bytes kept;
    const Bytes& f = old.frames;
    std::size_t at = 0;
    while (at + kHeaderSize <= f.size() && f[at] != 0) {
        const std::uint32_t size = old.version == 4 ? SyncSafe(&f[at + 4]) : Plain(&f[at + 4]);
        if (size > f.size() - at - kHeaderSize)
            break;
        bool drop = std::memcmp(&f[at], "COMM", 4) == 0 && PlainComment(&f[at + kHeaderSize], size);
        for (const char* id : replaced)
            drop = drop || std::memcmp(&f[at], id, 4) == 0;
        const std::size_t end = at + kHeaderSize + size;
        if (!drop)
            kept.insert(kept.end(), f.begin() + static_cast<std::ptrdiff_t>(at),
                        f.begin() + static_cast<std::ptrdiff_t>(end));
        at = end;
    }
    return kept;
}

// Text in the tag's encoding: UTF-8 for version 2.4, UTF-16 with a byte-order
// mark for 2.3; terminated when a field follows.
Bytes Encoded(const std::string& text, int version, bool terminated)
{
    Bytes out;
    if (version == 4) {
        out.assign(text.begin(), text.end());
        if (terminated)
            out.push_back(0);
        return out;
    }
    out = {0xFF, 0xFE};
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        std::uint32_t code = extra ? c & (0x3F >> extra) : c;
        for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < text.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        i += static_cast<std::size_t>(extra) + 1;
        auto unit = [&out](std::uint32_t u) {
            out.push_back(static_cast<unsigned char>(u));
            out.push_back(static_cast<unsigned char>(u >> 8));
        };
        if (code >= 0x10000) {
            code -= 0x10000;
            unit(0xD800 | (code >> 10));
            unit(0xDC00 | (code & 0x3FF));
        } else {
            unit(code);
        }
    }
    if (terminated)
        out.insert(out.end(), {0, 0});
    return out;
}

void AddFrame(Bytes& out, const char* id, const Bytes& body, int version)
{
    const std::size_t at = out.size();
    out.insert(out.end(), id, id + 4);
    out.insert(out.end(), {0, 0, 0, 0, 0, 0});
    PutSize(out, at + 4, static_cast<std::uint32_t>(body.size()), version == 4);
    out.insert(out.end(), body.begin(), body.end());
}

void AddText(Bytes& out, const char* id, const char* text, int version)
{
    if (!text || !*text)
        return;
    Bytes body = {static_cast<unsigned char>(version == 4 ? 3 : 1)};
    const Bytes encoded = Encoded(text, version, false);
    body.insert(body.end(), encoded.begin(), encoded.end());
    AddFrame(out, id, body, version);
}

Bytes BuildTag(const MP3_ID3TagV2& tag, const OldTag& old)
{
    const int version = old.version ? old.version : 4;
    Bytes frames;
    AddText(frames, "TIT2", tag.title(), version);
    AddText(frames, "TPE1", tag.artist(), version);
    AddText(frames, "TALB", tag.album(), version);
    if (tag.comment() && *tag.comment()) {
        Bytes body = {static_cast<unsigned char>(version == 4 ? 3 : 1), 'e', 'n', 'g'};
        const Bytes description = Encoded("", version, true);
        const Bytes text = Encoded(tag.comment(), version, false);
        body.insert(body.end(), description.begin(), description.end());
        body.insert(body.end(), text.begin(), text.end());
        AddFrame(frames, "COMM", body, version);
    }
    AddText(frames, "TCON", tag.genre(), version);
    if (tag.year() > 0)
        AddText(frames, version == 4 ? "TDRC" : "TYER", std::to_string(tag.year()).c_str(), version);
    AddText(frames, "TRCK", tag.track(), version);
    AddText(frames, "TCOM", tag.composer(), version);
    AddText(frames, "TCOP", tag.copyright(), version);
    const Bytes kept = KeptFrames(old);
    frames.insert(frames.end(), kept.begin(), kept.end());

    Bytes out = {'I', 'D', '3', static_cast<unsigned char>(version), 0, 0, 0, 0, 0, 0};
    PutSize(out, 6, static_cast<std::uint32_t>(frames.size()), true);
    out.insert(out.end(), frames.begin(), frames.end());
    return out;
}

constexpr long kV1Size = 128;

// Into a fixed ID3v1 field: zero-padded, cut where no character is split.
void PutV1Text(unsigned char* field, std::size_t capacity, const char* text)
{
    std::memset(field, 0, capacity);
    if (!text)
        return;
    std::size_t length = std::min(std::strlen(text), capacity);
    while (length < std::strlen(text) && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    std::memcpy(field, text, length);
}

// The version 1 tag a file ends with, rewritten from the record so that a
// reader of either version sees the same.
Bytes BuildV1(const MP3_ID3TagV2& tag)
{
    Bytes v1(kV1Size, 0);
    std::memcpy(v1.data(), "TAG", 3);
    PutV1Text(&v1[3], 30, tag.title());
    PutV1Text(&v1[33], 30, tag.artist());
    PutV1Text(&v1[63], 30, tag.album());
    if (tag.year() > 0 && tag.year() <= 9999) {
        char year[8];
        std::snprintf(year, sizeof year, "%04d", tag.year());
        std::memcpy(&v1[93], year, 4);
    }
    const int track = tag.track() ? std::atoi(tag.track()) : 0;
    PutV1Text(&v1[97], track > 0 && track < 256 ? 28 : 30, tag.comment());
    if (track > 0 && track < 256)
        v1[126] = static_cast<unsigned char>(track);
    v1[127] = 255;
    for (int number = 0; tag.genre() && vxmp3::GenreName(number); ++number)
        if (strcasecmp(vxmp3::GenreName(number), tag.genre()) == 0) {
            v1[127] = static_cast<unsigned char>(number);
            break;
        }
    return v1;
}

// The length of the file and whether it ends with a version 1 tag.
bool EndsWithV1(std::FILE* in, long* length)
{
    const long at = std::ftell(in);
    unsigned char head[3] = {};
    bool has = false;
    if (std::fseek(in, 0, SEEK_END) != 0 || (*length = std::ftell(in)) < 0)
        return false;
    if (*length >= kV1Size && std::fseek(in, -kV1Size, SEEK_END) == 0)
        has = std::fread(head, 1, 3, in) == 3 && std::memcmp(head, "TAG", 3) == 0;
    return std::fseek(in, at, SEEK_SET) == 0 && has;
}

}  // namespace

int PutID3TagV2(const char* path, const MP3_ID3TagV2& tag)
{
    if (!path || !IsMP3File(path, nullptr))
        return 0;
    std::FILE* in = std::fopen(path, "rb");
    if (!in)
        return 0;
    OldTag old;
    bool ok = ReadOldTag(in, &old) && std::fseek(in, static_cast<long>(old.length), SEEK_SET) == 0;
    const Bytes built = ok ? BuildTag(tag, old) : Bytes();
    // An empty tag is no tag: the file then starts with its audio.
    const bool empty = built.size() == kHeaderSize;
    long length = 0;
    const bool hasV1 = ok && EndsWithV1(in, &length);
    const Bytes v1 = hasV1 ? BuildV1(tag) : Bytes();
    // The audio between the tags; with no version 1 tag, all that follows.
    const long long audio = hasV1 ? length - kV1Size - static_cast<long long>(old.length) : -1;
    ok = ok && built.size() - kHeaderSize < (1u << 28) && (!hasV1 || audio >= 0) &&
         vxoutside::ReplaceFileContents(path, [&](std::FILE* out) {
             return (empty || std::fwrite(built.data(), 1, built.size(), out) == built.size()) &&
                    vxoutside::CopyBytes(in, out, audio) &&
                    std::fwrite(v1.data(), 1, v1.size(), out) == v1.size();
         });
    std::fclose(in);
    return ok ? 1 : 0;
}
