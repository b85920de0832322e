// Texts between the plug-in's UTF-16 strings and the host's byte strings.
#pragma once

#include "pluginterfaces/base/ftypes.h"

#include <cstddef>
#include <string>

// UTF-8 of a NUL-terminated UTF-16 text, at most maxBytes bytes and never a
// partial character.
std::string Utf16ToUtf8(const Steinberg::char16* text, size_t maxBytes);
// Into a buffer of maxBytes + 1, NUL-terminated.
void CopyUtf16(char* out, const Steinberg::char16* text, size_t maxBytes);
std::u16string Utf8ToUtf16(const std::string& text);
bool ContainsNoCase(const std::string& text, const char* part);
