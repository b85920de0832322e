#include "Id3v2Frames.h"

#include <cstdio>
#include <cstring>

namespace id3v2 {
namespace {

constexpr unsigned long kComment = 0x434F4D4D;  // "COMM"
constexpr unsigned char kUtf8 = 3;

bool ContinuationByte(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

int SJIStoUTF8Len(const char* text) { return text != nullptr ? static_cast<int>(std::strlen(text)) : 0; }

int SJIStoUTF8(char* destination, int limit, const char* source)
{
    int length = SJIStoUTF8Len(source);
    if (length > limit)
        length = limit < 0 ? 0 : limit;
    while (length > 0 && length < SJIStoUTF8Len(source) && ContinuationByte(static_cast<unsigned char>(source[length])))
        --length;
    if (length > 0)
        std::memcpy(destination, source, static_cast<std::size_t>(length));
    destination[length] = '\0';
    return length;
}

unsigned char* set_4_byte_value(unsigned char* out, unsigned long value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * (3 - i)));
    return out + 4;
}

unsigned char* set_frame(unsigned char* out, unsigned long frameId, const char* text, std::uint64_t textLength)
{
    if (textLength == 0)
        return out;
    const bool comment = frameId == kComment;
    out = set_4_byte_value(out, frameId);
    out = set_4_byte_value(out, static_cast<unsigned long>(textLength + (comment ? 5 : 1)));
    *out++ = 0;
    *out++ = 0;
    *out++ = kUtf8;
    if (comment) {
        std::memcpy(out, "jpn", 3);
        out += 3;
        *out++ = 0;
    }
    // The terminator lands where the next frame begins and is overwritten.
    const int converted = SJIStoUTF8(reinterpret_cast<char*>(out), static_cast<int>(textLength), text);
    if (static_cast<std::uint64_t>(converted) != textLength)
        std::fputs("over\r\n", stderr);
    return out + converted;
}

unsigned char* set_frame_picture(unsigned char* out, unsigned long frameId, int bodySizeLessOne, const char* mimeType,
                                 int pictureType, const char* description, const unsigned char* data, int dataSize)
{
    if (bodySizeLessOne == 0)
        return out;
    out = set_4_byte_value(out, frameId);
    out = set_4_byte_value(out, static_cast<unsigned long>(bodySizeLessOne + 1));
    *out++ = 0;
    *out++ = 0;
    *out++ = kUtf8;
    out += SJIStoUTF8(reinterpret_cast<char*>(out), SJIStoUTF8Len(mimeType), mimeType);
    *out++ = 0;
    *out++ = static_cast<unsigned char>(pictureType);
    out += SJIStoUTF8(reinterpret_cast<char*>(out), SJIStoUTF8Len(description), description);
    *out++ = 0;
    if (dataSize > 0)
        std::memcpy(out, data, static_cast<std::size_t>(dataSize));
    return out + (dataSize > 0 ? dataSize : 0);
}

}  // namespace id3v2
