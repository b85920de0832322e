// The ID3v2.3 tag that DSF files carry at their metadata pointer.
#pragma once

#include "InputFile.h"
#include "VxDSD/DsdTagRecord.h"

#include <cstddef>
#include <cstdio>
#include <vector>

namespace vxdsd {

// From the file's current position: 0 when a frame was read, 1 when the header
// is not ID3v2.3 or no frame was read, -1 when reading or allocating failed.
int ReadId3v2Tag(InputFile& file, DSD_TAG& tag);
// The same over a tag held in memory (header and body).
int ParseId3v2Tag(const unsigned char* bytes, std::size_t size, DSD_TAG& tag);
// One frame (header and body) within `available` bytes: its whole length, or
// -1 when the ID is not valid or the body does not fit.
int ParseId3v2Frame(const unsigned char* frame, std::size_t available, DSD_TAG& tag, bool& commentTaken);

// The tag's bytes: header and frames, nothing after the last frame.
std::vector<unsigned char> BuildId3v2Tag(const DSD_TAG& tag);
// Writes the tag at the stream's position; its length, or -1 when it could
// not be built or written in full.
long WriteId3v2Tag(std::FILE* out, const DSD_TAG& tag);

} // namespace vxdsd
