// Text is UTF-8. Where a rule must not split a multi-byte character, the
// characters are UTF-8 sequences: a lead byte and its continuation bytes.
#pragma once

#include "win32/types.h"

#include <cstddef>
#include <string>

// Bytes in the sequence that starts with this byte; 1 for ASCII and for bytes
// that start no valid sequence.
std::size_t Utf8SequenceLength(const char* text, std::size_t length, std::size_t index);

// TRUE when the byte at index starts a multi-byte character, walking from the
// first byte; FALSE inside a character and past the length.
BOOL IsDbcsLeadByteAt(const char* text, std::size_t length, std::size_t index);

// Folders end with '/'; '/' is never part of a multi-byte character.
void AppendTrailingSlash(std::string& path);
