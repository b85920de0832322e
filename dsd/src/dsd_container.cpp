#include "DsdContainer.h"

#include "ByteOrder.h"
#include "VxDSD/DsdInfo.h"

#include <algorithm>
#include <cstring>

namespace vxdsd {
namespace {

bool ChannelsUsable(std::int64_t channels)
{
    return channels >= 1 && channels <= MaxChannels;
}

ParseResult ParseDsf(InputFile& file, DsdStream& s)
{
    unsigned char head[24];
    if (!file.ReadAll(head, sizeof head))
        return ParseResult::Invalid;
    s.fileType = DSD_FILE_DSF;
    s.metadataPointer = ReadLE64(head + 16);
    bool haveFormat = false;
    unsigned char chunk[12];
    while (file.ReadAll(chunk, sizeof chunk)) {
        const std::uint64_t size = ReadLE64(chunk + 4);
        if (size < 12)
            return ParseResult::Invalid;
        if (IsId(chunk, "fmt ")) {
            unsigned char body[40];
            if (size < 12 + sizeof body || !file.ReadAll(body, sizeof body))
                return ParseResult::Invalid;
            s.channels = static_cast<int>(ReadLE32(body + 12));
            s.sampleRate = static_cast<int>(ReadLE32(body + 16));
            s.bitsPerSample = static_cast<int>(ReadLE32(body + 20));
            s.sampleCount = static_cast<std::int64_t>(ReadLE64(body + 24));
            s.blockSize = ReadLE32(body + 32);
            if (!ChannelsUsable(ReadLE32(body + 12)) || ReadLE32(body + 16) == 0 || ReadLE32(body + 16) > INT32_MAX ||
                (s.bitsPerSample != 1 && s.bitsPerSample != 8) || s.blockSize == 0 || s.blockSize > MaxDsfBlockSize ||
                s.sampleCount < 0)
                return ParseResult::Invalid;
            haveFormat = true;
            if (!file.Skip(size - 12 - sizeof body))
                return ParseResult::Invalid;
        } else if (IsId(chunk, "data")) {
            if (!haveFormat)
                return ParseResult::Invalid;
            s.hasData = true;
            s.dataOffset = file.Position();
            s.dataBytes = static_cast<std::uint64_t>(s.sampleCount) / 8 * static_cast<std::uint64_t>(s.channels);
            return ParseResult::Ok;
        } else if (!file.Skip(size - 12)) {
            return ParseResult::Invalid;
        }
    }
    return haveFormat ? ParseResult::Ok : ParseResult::Invalid;
}

// A chunk body and its pad byte when the size is odd.
bool SkipPadded(InputFile& file, std::uint64_t size)
{
    return size <= UINT64_MAX - 1 && file.Skip(size + (size & 1));
}

// The local chunks of "PROP". Meeting the sound data chunk ends the walk with
// the file back at that chunk's header.
void WalkProperties(InputFile& file, std::uint64_t propSize, DsdStream& s, unsigned char compression[4],
                    bool& haveCompression)
{
    unsigned char type[4];
    if (propSize < 4 || !file.ReadAll(type, 4))
        return;
    std::uint64_t remaining = propSize - 4;
    unsigned char chunk[12];
    while (remaining >= 12) {
        if (!file.ReadAll(chunk, sizeof chunk))
            return;
        const std::uint64_t size = ReadBE64(chunk + 4);
        const std::uint64_t bodyStart = file.Position();
        if (size > UINT64_MAX - bodyStart - 1)
            return;
        const std::uint64_t bodyEnd = bodyStart + size + (size & 1);
        if (IsId(chunk, "FS  ")) {
            unsigned char v[4];
            if (size < 4 || !file.ReadAll(v, 4))
                return;
            s.sampleRate = static_cast<int>(std::min<std::uint32_t>(ReadBE32(v), INT32_MAX));
        } else if (IsId(chunk, "CHNL")) {
            unsigned char v[2];
            if (size < 2 || !file.ReadAll(v, 2))
                return;
            s.channels = ReadBE16(v);
        } else if (IsId(chunk, "CMPR")) {
            unsigned char v[5];
            if (size < 5 || !file.ReadAll(v, 5))
                return;
            std::memcpy(compression, v, 4);
            haveCompression = true;
            char name[256] = {};
            const unsigned length = v[4];
            if (!file.ReadAll(name, length))
                return;
            s.compressionName.assign(name, length);
        } else if (haveCompression && IsId(chunk, reinterpret_cast<const char*>(compression))) {
            file.Seek(bodyStart - 12);
            return;
        }
        if (!file.Seek(bodyEnd))
            return;
        remaining -= 12 + std::min(size, remaining - 12);
    }
}

ParseResult ParseDsdiff(InputFile& file, DsdStream& s)
{
    unsigned char head[12];
    if (!file.ReadAll(head, sizeof head))
        return ParseResult::Invalid;
    s.fileType = DSD_FILE_DSDIFF;
    s.bitsPerSample = 1;
    unsigned char compression[4] = {};
    bool haveCompression = false;
    unsigned char chunk[12];
    while (file.ReadAll(chunk, sizeof chunk)) {
        const std::uint64_t size = ReadBE64(chunk + 4);
        if (IsId(chunk, "PROP")) {
            // A PROP size larger than its content ends the walk at the sound data chunk.
            WalkProperties(file, size, s, compression, haveCompression);
            continue;
        }
        if (haveCompression && IsId(chunk, reinterpret_cast<const char*>(compression))) {
            if (!ChannelsUsable(s.channels) || s.sampleRate <= 0 || size > INT64_MAX / 8)
                return ParseResult::Invalid;
            s.compressed = !IsId(compression, "DSD ");
            s.hasData = true;
            s.dataOffset = file.Position();
            s.dataBytes = size;
            s.sampleCount = static_cast<std::int64_t>(size * 8 / static_cast<std::uint64_t>(s.channels));
            return ParseResult::Ok;
        }
        if (!SkipPadded(file, size))
            break;
    }
    return ParseResult::Ok;
}

ParseResult ParseWsd(InputFile& file, DsdStream& s)
{
    unsigned char head[128];
    std::memcpy(head, "1bit", 4);
    if (!file.ReadAll(head + 4, sizeof head - 4))
        return ParseResult::Invalid;
    s.fileType = DSD_FILE_WSD;
    s.bitsPerSample = 1;
    const std::uint64_t fileSize = std::uint64_t{ReadBE32(head + 16)} << 32 | ReadBE32(head + 12);
    const std::uint32_t dataOffset = ReadBE32(head + 24);
    const std::uint32_t rate = ReadBE32(head + 36);
    s.channels = head[44];
    if (!ChannelsUsable(s.channels) || rate == 0 || rate > INT32_MAX || fileSize < dataOffset ||
        fileSize - dataOffset > INT64_MAX / 8)
        return ParseResult::Invalid;
    s.sampleRate = static_cast<int>(rate);
    s.dataOffset = dataOffset;
    s.dataBytes = fileSize - dataOffset;
    s.sampleCount = static_cast<std::int64_t>(s.dataBytes * 8 / static_cast<std::uint64_t>(s.channels));
    if (!file.Seek(dataOffset))
        return ParseResult::Invalid;
    s.hasData = true;
    return ParseResult::Ok;
}

} // namespace

ParseResult ParseDsdStream(InputFile& file, DsdStream& stream)
{
    stream = DsdStream{};
    unsigned char id[4];
    if (!file.ReadAll(id, sizeof id))
        return ParseResult::NotDsd;
    ParseResult result = ParseResult::NotDsd;
    if (IsId(id, "DSD "))
        result = ParseDsf(file, stream);
    else if (IsId(id, "FRM8"))
        result = ParseDsdiff(file, stream);
    else if (IsId(id, "1bit"))
        result = ParseWsd(file, stream);
    return result;
}

} // namespace vxdsd
