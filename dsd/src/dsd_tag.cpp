#include "ByteOrder.h"
#include "DsdContainer.h"
#include "Id3v2Tag.h"
#include "TextCodePage.h"
#include "VxDSD/VxDSD.h"

#include <algorithm>
#include <cstring>

using namespace vxdsd;

namespace {

// Reads a DSDIFF text: u32 length, the text, a pad byte when the length is
// odd, within `remaining` bytes of its chunk; cuts it into a tag field.
bool ReadDsdiffText(InputFile& file, char* field, std::uint64_t& remaining, std::uint32_t lengthMask)
{
    unsigned char head[4];
    if (remaining < 4 || !file.ReadAll(head, 4))
        return false;
    remaining -= 4;
    const std::uint64_t length = ReadBE32(head) & lengthMask;
    const std::uint64_t padded = length + (length & 1);
    if (padded > remaining)
        return false;
    char text[DSD_TAG::TextSize] = {};
    const std::uint64_t kept = std::min<std::uint64_t>(length, DSD_TAG::TextSize - 1);
    if (!file.ReadAll(text, kept) || !file.Skip(padded - kept))
        return false;
    remaining -= padded;
    Utf8ToAnsi(field, DSD_TAG::TextSize - 1, text);
    return true;
}

void ReadComments(InputFile& file, std::uint64_t size, DSD_TAG& tag)
{
    unsigned char count[2];
    if (size < 2 || !file.ReadAll(count, 2))
        return;
    std::uint64_t remaining = size - 2;
    for (unsigned i = 0; i < ReadBE16(count); ++i) {
        unsigned char head[10];
        if (remaining < 10 || !file.ReadAll(head, 10))
            return;
        remaining -= 10;
        const bool general = ReadBE16(head + 6) == 0 && ReadBE16(head + 8) == 0;
        char text[DSD_TAG::TextSize];
        if (!ReadDsdiffText(file, text, remaining, 0xFFFFFFFFu))
            return;
        tag.year = ReadBE16(head);
        if (general)
            std::memcpy(tag.comment, text, sizeof text);
    }
}

void ReadEditedMaster(InputFile& file, std::uint64_t size, DSD_TAG& tag)
{
    std::uint64_t remaining = size;
    unsigned char chunk[12];
    while (remaining >= 12 && file.ReadAll(chunk, 12)) {
        remaining -= 12;
        const std::uint64_t chunkSize = ReadBE64(chunk + 4);
        const std::uint64_t padded = chunkSize + (chunkSize & 1);
        if (chunkSize > remaining || padded > remaining)
            return;
        std::uint64_t inner = padded;
        if (IsId(chunk, "DIAR") || IsId(chunk, "DITI")) {
            if (!ReadDsdiffText(file, IsId(chunk, "DIAR") ? tag.artist : tag.title, inner, 0xFFFFu) || !file.Skip(inner))
                return;
        } else if (!file.Skip(padded)) {
            return;
        }
        remaining -= padded;
    }
}

void ReadDsdiffTag(InputFile& file, DSD_TAG& tag)
{
    unsigned char head[12];
    if (!file.ReadAll(head, 12))
        return;
    unsigned char chunk[12];
    while (file.ReadAll(chunk, 12)) {
        const std::uint64_t size = ReadBE64(chunk + 4);
        if (size > UINT64_MAX / 2)
            return;
        const std::uint64_t next = file.Position() + size + (size & 1);
        if (IsId(chunk, "COMT"))
            ReadComments(file, size, tag);
        else if (IsId(chunk, "DIIN"))
            ReadEditedMaster(file, size, tag);
        if (!file.Seek(next))
            return;
    }
}

} // namespace

int DSDTag(const char* path, DSD_TAG* tag)
{
    tag->Clear();
    InputFile file;
    if (const int error = file.Open(path))
        return error;
    unsigned char id[4];
    if (!file.ReadAll(id, 4))
        return 0;
    if (IsId(id, "DSD ")) {
        tag->fileType = DSD_FILE_DSF;
        unsigned char rest[24];
        if (!file.ReadAll(rest, sizeof rest))
            return 0;
        const std::uint64_t metadata = ReadLE64(rest + 16);
        if (metadata == 0)
            return -1;
        if (file.Seek(metadata))
            ReadId3v2Tag(file, *tag);
    } else if (IsId(id, "FRM8")) {
        tag->fileType = DSD_FILE_DSDIFF;
        ReadDsdiffTag(file, *tag);
    } else if (IsId(id, "1bit")) {
        tag->fileType = DSD_FILE_WSD;
        return -1;
    }
    return 0;
}
