#include "TextCodePage.h"

#include <cstring>

namespace vxdsd {
namespace {

// Length of the longest prefix of src (n bytes) of whole UTF-8 characters within limit.
std::size_t WholeCharacters(const char* src, std::size_t n, std::size_t limit)
{
    if (n <= limit)
        return n;
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(src[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

std::size_t CopyCut(char* dest, std::size_t limit, const char* src)
{
    const std::size_t n = WholeCharacters(src, std::strlen(src), limit);
    std::memcpy(dest, src, n);
    dest[n] = '\0';
    return n;
}

std::size_t EncodeUtf8(char32_t c, char out[4])
{
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | c >> 6);
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | c >> 12);
        out[1] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | c >> 18);
    out[1] = static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out[2] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

// Walks UTF-16 code points; unpaired surrogates become U+FFFD.
template <typename Sink> void ForEachCodePoint(const char16_t* src, Sink sink)
{
    for (std::size_t i = 0; src[i]; ++i) {
        char32_t c = src[i];
        if (c >= 0xD800 && c < 0xDC00 && src[i + 1] >= 0xDC00 && src[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (src[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        if (!sink(c))
            return;
    }
}

std::size_t DecodeUnits(char16_t* dest, std::size_t count, const unsigned char* raw, std::size_t rawBytes,
                        bool bigEndian)
{
    std::size_t units = 0;
    std::size_t i = 0;
    for (; i + 1 < rawBytes; i += 2) {
        const char16_t u = bigEndian ? static_cast<char16_t>(raw[i] << 8 | raw[i + 1])
                                     : static_cast<char16_t>(raw[i + 1] << 8 | raw[i]);
        if (u == 0)
            break;
        if (units + 1 < count)
            dest[units++] = u;
    }
    if (count > 0)
        dest[units] = 0;
    return i + 2;
}

} // namespace

std::size_t AnsiToUtf8(char* dest, std::size_t limit, const char* src)
{
    return CopyCut(dest, limit, src);
}

std::size_t AnsiToUtf8Length(const char* src)
{
    return std::strlen(src);
}

std::size_t Utf8ToAnsi(char* dest, std::size_t limit, const char* src)
{
    return CopyCut(dest, limit, src);
}

std::size_t WideToAnsi(char* dest, std::size_t size, const char16_t* src)
{
    if (size == 0)
        return 0;
    std::size_t n = 0;
    ForEachCodePoint(src, [&](char32_t c) {
        char bytes[4];
        const std::size_t k = EncodeUtf8(c, bytes);
        if (n + k + 1 > size)
            return false;
        std::memcpy(dest + n, bytes, k);
        n += k;
        return true;
    });
    dest[n] = '\0';
    return n + 1;
}

std::size_t DecodeUtf16WithBom(char16_t* dest, std::size_t count, const unsigned char* raw, std::size_t rawBytes)
{
    if (count > 0)
        dest[0] = 0;
    if (rawBytes < 2 || !((raw[0] == 0xFF && raw[1] == 0xFE) || (raw[0] == 0xFE && raw[1] == 0xFF)))
        return 0;
    return 2 + DecodeUnits(dest, count, raw + 2, rawBytes - 2, raw[0] == 0xFE);
}

std::size_t DecodeUtf16BE(char16_t* dest, std::size_t count, const unsigned char* raw, std::size_t rawBytes)
{
    return DecodeUnits(dest, count, raw, rawBytes, true);
}

std::size_t Latin1ToAnsi(char* dest, std::size_t limit, const unsigned char* src, std::size_t srcBytes)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < srcBytes && src[i]; ++i) {
        char bytes[4];
        const std::size_t k = EncodeUtf8(src[i], bytes);
        if (n + k > limit)
            break;
        std::memcpy(dest + n, bytes, k);
        n += k;
    }
    dest[n] = '\0';
    return n;
}

} // namespace vxdsd
