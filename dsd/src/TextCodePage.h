// Tag text conversions. The system ANSI code page of this platform is UTF-8,
// so ANSI and UTF-8 texts differ only in where a length limit may cut them:
// never inside a character.
#pragma once

#include <cstddef>

namespace vxdsd {

// Copies at most limit bytes of src and terminates dest after them; returns
// the bytes written without the terminator.
std::size_t AnsiToUtf8(char* dest, std::size_t limit, const char* src);
std::size_t AnsiToUtf8Length(const char* src);
std::size_t Utf8ToAnsi(char* dest, std::size_t limit, const char* src);
// UTF-16 to ANSI into dest of size bytes; returns the bytes written with the terminator.
std::size_t WideToAnsi(char* dest, std::size_t size, const char16_t* src);

// Decode raw UTF-16 bytes (at most rawBytes of them) up to a two-byte 0 into
// dest (count units, always terminated). WithBom returns the bytes consumed
// (mark, text, terminator) or 0 without a mark; BE returns 2 x units + 2.
std::size_t DecodeUtf16WithBom(char16_t* dest, std::size_t count, const unsigned char* raw, std::size_t rawBytes);
std::size_t DecodeUtf16BE(char16_t* dest, std::size_t count, const unsigned char* raw, std::size_t rawBytes);

// Latin-1 bytes (ID3v2 encoding 0) into ANSI, cut at limit bytes.
std::size_t Latin1ToAnsi(char* dest, std::size_t limit, const unsigned char* src, std::size_t srcBytes);

} // namespace vxdsd
