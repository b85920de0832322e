// The frame builders of the ID3v2 tag the engine appends to DSF files.
// Texts are in the system ANSI code page, which is UTF-8 here, so converting
// is copying without cutting a character in two.
#pragma once

#include <cstdint>

namespace id3v2 {

int SJIStoUTF8Len(const char* text);
// At most limit bytes and a terminator; returns the bytes without it.
int SJIStoUTF8(char* destination, int limit, const char* source);
unsigned char* set_4_byte_value(unsigned char* out, unsigned long value);
unsigned char* set_frame(unsigned char* out, unsigned long frameId, const char* text, std::uint64_t textLength);
unsigned char* set_frame_picture(unsigned char* out, unsigned long frameId, int bodySizeLessOne, const char* mimeType,
                                 int pictureType, const char* description, const unsigned char* data, int dataSize);

}  // namespace id3v2
