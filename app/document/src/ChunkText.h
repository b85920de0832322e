// Helpers of the private chunks: items of the form key=value, each ended by
// a NUL byte, and the reading of one top-level chunk of a wave file.
#pragma once

#include <string>
#include <vector>

#include "win32/mmsystem.h"

namespace chunktext {

// The value of the first "key=" in the bytes, searched byte by byte from the
// start, up to the next NUL or the end; empty when the key is not there.
std::string FindValue(const std::vector<unsigned char>& data, const char* key);

// Appends "key=value" and its NUL.
void AppendItem(std::vector<unsigned char>& data, const char* key, const std::string& value);

// The body of the file's first chunk of this id. False when the file cannot
// be opened, has no such chunk, or the chunk cannot be read whole (a stated
// size past the end of the file counts as unreadable).
bool ReadFirstChunk(const char* path, FOURCC id, std::vector<unsigned char>& body);

} // namespace chunktext
