#include "ByteOrder.h"
#include "Id3v2Tag.h"
#include "TextCodePage.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

namespace vxdsd {
namespace {

constexpr std::size_t TextLimit = DSD_TAG::TextSize - 1;

bool ValidFrameId(const unsigned char* id)
{
    return std::all_of(id, id + 4, [](unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

// Length of a terminated string in the frame's encoding, terminator excluded.
std::size_t TerminatedLength(int encoding, const unsigned char* p, std::size_t n)
{
    if (encoding == 1 || encoding == 2) {
        std::size_t i = 0;
        while (i + 1 < n && (p[i] || p[i + 1]))
            i += 2;
        return std::min(i, n);
    }
    const void* zero = std::memchr(p, 0, n);
    return zero ? static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - p) : n;
}

std::size_t TerminatorSize(int encoding)
{
    return encoding == 1 || encoding == 2 ? 2 : 1;
}

// Decodes one text of the frame's encoding into dest, cut to limit bytes.
void DecodeText(int encoding, const unsigned char* p, std::size_t n, char* dest, std::size_t limit)
{
    if (encoding == 0) {
        Latin1ToAnsi(dest, limit, p, n);
    } else if (encoding == 3) {
        const std::string text(reinterpret_cast<const char*>(p), TerminatedLength(3, p, n));
        Utf8ToAnsi(dest, limit, text.c_str());
    } else {
        std::u16string wide(n / 2 + 1, u'\0');
        if (encoding == 1)
            DecodeUtf16WithBom(wide.data(), wide.size(), p, n);
        else
            DecodeUtf16BE(wide.data(), wide.size(), p, n);
        WideToAnsi(dest, limit + 1, wide.c_str());
    }
}

char* TextField(DSD_TAG& tag, const unsigned char* id)
{
    static const char* const ids[] = {"TIT2", "TPE1", "TALB", "TRCK", "TCON", "TCOM", "TCOP"};
    char* targets[] = {tag.title, tag.artist, tag.album, tag.track, tag.genre, tag.composer, tag.copyright};
    for (std::size_t i = 0; i < std::size(ids); ++i)
        if (IsId(id, ids[i]))
            return targets[i];
    return nullptr;
}

std::uint32_t LeadingNumber(const char* text)
{
    std::uint64_t v = 0;
    for (; *text >= '0' && *text <= '9' && v < UINT32_MAX; ++text)
        v = v * 10 + static_cast<unsigned>(*text - '0');
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(v, UINT32_MAX));
}

void StorePicture(DSD_TAG& tag, int encoding, const unsigned char* p, std::size_t n)
{
    const std::size_t mimeLength = TerminatedLength(encoding, p, n);
    const std::size_t afterMime = std::min(n, mimeLength + TerminatorSize(encoding));
    if (afterMime >= n)
        return;
    const int type = p[afterMime];
    const unsigned char* desc = p + afterMime + 1;
    const std::size_t descRoom = n - afterMime - 1;
    const std::size_t descLength = TerminatedLength(encoding, desc, descRoom);
    const std::size_t dataStart = std::min(descRoom, descLength + TerminatorSize(encoding));
    const std::size_t dataSize = descRoom - dataStart;
    if (dataSize > INT32_MAX)
        return;
    const int index = tag.AddPicture(static_cast<int>(dataSize), type, false);
    DSD_PICTURE* picture = tag.GetPicture(index);
    if (!picture)
        return;
    std::memcpy(picture->data, desc + dataStart, dataSize);
    DecodeText(encoding, p, mimeLength, picture->mimeType, sizeof picture->mimeType - 1);
    DecodeText(encoding, desc, descLength, picture->description, sizeof picture->description - 1);
    picture->pictureType = type;
}

} // namespace

int ParseId3v2Frame(const unsigned char* frame, std::size_t available, DSD_TAG& tag, bool& commentTaken)
{
    if (available < 10 || !ValidFrameId(frame))
        return -1;
    const std::uint32_t bodySize = ReadBE32(frame + 4);
    if (bodySize > available - 10 || bodySize > INT32_MAX - 10)
        return -1;
    const int length = static_cast<int>(10 + bodySize);
    if (bodySize < 1)
        return length;
    const int encoding = frame[10];
    if (encoding > 3)
        return length;
    const unsigned char* content = frame + 11;
    const std::size_t n = bodySize - 1;
    if (char* field = TextField(tag, frame)) {
        DecodeText(encoding, content, n, field, TextLimit);
    } else if (IsId(frame, "TYER")) {
        char text[DSD_TAG::TextSize];
        DecodeText(encoding, content, n, text, TextLimit);
        tag.year = LeadingNumber(text);
    } else if (IsId(frame, "COMM")) {
        if (commentTaken || n < 3)
            return length;
        auto lower = [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
        if (lower(content[0]) != 'j' || lower(content[1]) != 'p' || lower(content[2]) != 'n')
            return length;
        const std::size_t descLength = TerminatedLength(encoding, content + 3, n - 3);
        const std::size_t textStart = std::min(n, 3 + descLength + TerminatorSize(encoding));
        DecodeText(encoding, content + textStart, n - textStart, tag.comment, TextLimit);
        commentTaken = true;
    } else if (IsId(frame, "APIC")) {
        StorePicture(tag, encoding, content, n);
    }
    return length;
}

namespace {

int ParseFrames(const unsigned char* body, std::size_t size, DSD_TAG& tag)
{
    bool commentTaken = false;
    std::size_t done = 0;
    int frames = 0;
    while (done < size) {
        const int length = ParseId3v2Frame(body + done, size - done, tag, commentTaken);
        if (length < 0)
            break;
        done += static_cast<std::size_t>(length);
        ++frames;
    }
    return frames ? 0 : 1;
}

std::uint32_t SynchsafeSize(const unsigned char* p)
{
    return std::uint32_t{p[0] & 0x7Fu} << 21 | std::uint32_t{p[1] & 0x7Fu} << 14 | std::uint32_t{p[2] & 0x7Fu} << 7 |
           (p[3] & 0x7Fu);
}

bool IsVersion3Header(const unsigned char* h)
{
    return h[0] == 'I' && h[1] == 'D' && h[2] == '3' && h[3] == 3;
}

} // namespace

int ParseId3v2Tag(const unsigned char* bytes, std::size_t size, DSD_TAG& tag)
{
    if (size < 5)
        return -1;
    if (!IsVersion3Header(bytes))
        return 1;
    if (size < 10)
        return -1;
    const std::uint32_t bodySize = SynchsafeSize(bytes + 6);
    if (bodySize > size - 10)
        return -1;
    return ParseFrames(bytes + 10, bodySize, tag);
}

int ReadId3v2Tag(InputFile& file, DSD_TAG& tag)
{
    unsigned char header[10];
    if (!file.ReadAll(header, 5))
        return -1;
    if (!IsVersion3Header(header))
        return 1;
    if (!file.ReadAll(header + 5, 5))
        return -1;
    const std::uint32_t bodySize = SynchsafeSize(header + 6);
    unsigned char* body = new (std::nothrow) unsigned char[bodySize ? bodySize : 1];
    if (!body)
        return -1;
    if (!file.ReadAll(body, bodySize)) {
        delete[] body;
        return -1;
    }
    const int result = ParseFrames(body, bodySize, tag);
    delete[] body;
    return result;
}

} // namespace vxdsd
