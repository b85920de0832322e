#include "Mp4InfoReader.h"

#include "BigEndian.h"
#include "ByteSource.h"
#include "NumberCasts.h"

#include <algorithm>
#include <memory>

namespace {

constexpr std::uint32_t kSoun = FourCC("soun");

class InfoWalk {
public:
    InfoWalk(ByteSource& source, Mp4InfoReader& info) : source_(source), info_(info) {}

    // Only the movie box is walked at the top level.
    void walkTop() { walkBoxes(0, source_.size(), true); }

private:
    void walkChildren(std::uint64_t pos, std::uint64_t end)
    {
        if (++depth_ <= kMaxDepth)
            walkBoxes(pos, end, false);
        --depth_;
    }

    void walkBoxes(std::uint64_t pos, std::uint64_t end, bool top)
    {
        while (end - pos >= 8) {
            unsigned char h[8];
            if (!source_.readExact(pos, h, 8))
                break;
            const std::uint32_t size = ReadBe32(h);
            if (size < 8 || size > end - pos)
                break;
            const std::uint32_t type = ReadBe32(h + 4);
            if (!top)
                box(type, pos + 8, size - 8);
            else if (type == FourCC("moov"))
                walkChildren(pos + 8, pos + size);
            pos += size;
        }
    }

    void box(std::uint32_t type, std::uint64_t payload, std::uint32_t length)
    {
        switch (type) {
        case FourCC("dinf"): case FourCC("edts"): case FourCC("gmhd"): case FourCC("mdia"):
        case FourCC("minf"): case FourCC("trak"): case FourCC("tref"): case FourCC("stbl"):
            walkChildren(payload, payload + length);
            break;
        case FourCC("chap"): info_.chapterRefCount = static_cast<int>(length / 4); break;
        case FourCC("hdlr"): handler(payload, length); break;
        case FourCC("mdhd"): mediaHeader(payload, length); break;
        case FourCC("stts"): timeToSample(payload, length); break;
        case FourCC("stsz"): sampleSizes(payload, length); break;
        case FourCC("stsd"): sampleDescriptions(payload, length); break;
        default: break;
        }
    }

    void handler(std::uint64_t payload, std::uint32_t length)
    {
        unsigned char p[24];
        if (length < 24 || !source_.readExact(payload, p, 24))
            return;
        const std::uint32_t component = ReadBe32(p + 4);
        if (component == FourCC("mhlr") || component == 0)
            info_.handlerType = ReadBe32(p + 8);
    }

    void mediaHeader(std::uint64_t payload, std::uint32_t length)
    {
        unsigned char p[24];
        if (length != 24 || info_.handlerType != kSoun || !source_.readExact(payload, p, 24))
            return;
        info_.soundTimescale = ReadBe32(p + 12);
        info_.soundDuration = ReadBe32(p + 16);
    }

    void timeToSample(std::uint64_t payload, std::uint32_t length)
    {
        const auto data = source_.read(payload, length);
        if (data.size() < 8)
            return;
        const std::uint64_t entries = std::min<std::uint64_t>(ReadBe32(&data[4]), (data.size() - 8) / 8);
        double samples = 0.0;
        double seconds = 0.0;
        for (std::uint64_t i = 0; i < entries; ++i) {
            const double count = ReadBe32(&data[8 + 8 * i]);
            const double delta = ReadBe32(&data[12 + 8 * i]);
            samples += count;
            if (info_.soundTimescale != 0)
                seconds += count * delta / info_.soundTimescale;
        }
        if (seconds > 0.0)
            info_.maxSampleRate = std::max(info_.maxSampleRate, samples / seconds);
    }

    void sampleSizes(std::uint64_t payload, std::uint32_t length)
    {
        if (info_.chapterRefCount == 0 || info_.handlerType != kSoun)
            return;
        const auto data = source_.read(payload, length);
        if (data.size() < 12)
            return;
        const std::uint32_t fixed = ReadBe32(&data[4]);
        const std::uint32_t count = ReadBe32(&data[8]);
        std::uint64_t sum = 0;
        if (fixed != 0) {
            sum = std::uint64_t{fixed} * count;
        } else {
            const std::uint64_t n = std::min<std::uint64_t>(count, (data.size() - 12) / 4);
            for (std::uint64_t i = 0; i < n; ++i)
                sum += ReadBe32(&data[12 + 4 * i]);
        }
        info_.soundSampleBytes = sum;
        info_.soundSizesKept = true;
    }

    void sampleDescriptions(std::uint64_t payload, std::uint32_t length)
    {
        const auto data = source_.read(payload, length);
        if (data.size() < 8)
            return;
        const std::uint32_t entries = ReadBe32(&data[4]);
        std::size_t pos = 8;
        for (std::uint32_t e = 0; e < entries && data.size() - pos >= 16; ++e) {
            const std::uint32_t size = ReadBe32(&data[pos]);
            if (size < 16 || size > data.size() - pos)
                break;
            if (size > 16 && info_.handlerType == kSoun)
                soundEntry(&data[pos], size);
            pos += size;
        }
    }

    void soundEntry(const unsigned char* entry, std::uint32_t size)
    {
        info_.sampleFormat = ReadBe32(entry + 4);
        if (size < 36)
            return;
        const unsigned char* sound = entry + 16;
        info_.channels = ReadBe16(sound + 8);
        info_.sampleRate = ReadBe32(sound + 16) >> 16;
        if (info_.sampleFormat != FourCC("mp4a"))
            return;
        std::uint32_t rest = 36;
        if (ReadBe16(sound) == 1)
            rest += 16;
        for (std::uint32_t i = rest; i + 4 <= size; ++i) {
            if (ReadBe32(entry + i) != FourCC("esds"))
                continue;
            for (std::uint32_t p = i + 4; p + 12 <= size; ++p) {
                if (entry[p] == 0x15 && entry[p + 1] == 0x00) {
                    info_.maxBitrate = ReadBe32(entry + p + 4);
                    info_.avgBitrate = ReadBe32(entry + p + 8);
                }
            }
        }
    }

    static constexpr int kMaxDepth = 32;
    ByteSource& source_;
    Mp4InfoReader& info_;
    int depth_ = 0;
};

}  // namespace

bool ReadMp4Info(const char* path, Mp4InfoReader& info)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    info = Mp4InfoReader{};
    info.handlerType = kSoun;
    FileByteSource source(file);
    InfoWalk(source, info).walkTop();
    std::fclose(file);
    return true;
}

void ReadMp4InfoFromMemory(const unsigned char* data, std::size_t size, Mp4InfoReader& info)
{
    info = Mp4InfoReader{};
    info.handlerType = kSoun;
    MemoryByteSource source(data, size);
    InfoWalk(source, info).walkTop();
}

std::uint32_t StszBitrate(const Mp4InfoReader& info)
{
    if (info.soundDuration == 0 || info.soundTimescale == 0 || !info.soundSizesKept)
        return 0;
    const double seconds = static_cast<double>(info.soundDuration) / info.soundTimescale;
    return ClampedCast<std::uint32_t>(static_cast<double>(info.soundSampleBytes) * 8.0 / seconds);
}

std::uint32_t ProbeBitrate(const Mp4InfoReader& info)
{
    if (info.maxBitrate != 0)
        return info.maxBitrate;
    if (info.avgBitrate != 0)
        return info.avgBitrate;
    return StszBitrate(info);
}
