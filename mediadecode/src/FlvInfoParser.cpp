#include "FlvInfoParser.h"

#include "BigEndian.h"
#include "NumberCasts.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

std::uint32_t Be24(const unsigned char* p)
{
    return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

double BeDouble(const unsigned char* p)
{
    const std::uint64_t bits = ReadBe64(p);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

class BitReader {
public:
    explicit BitReader(const unsigned char* data) : data_(data) {}
    unsigned take(int bits)
    {
        unsigned value = 0;
        for (int i = 0; i < bits; ++i, ++pos_)
            value = value << 1 | ((data_[pos_ / 8] >> (7 - pos_ % 8)) & 1);
        return value;
    }

private:
    const unsigned char* data_;
    int pos_ = 0;
};

struct Known {
    bool seconds = false, width = false, height = false, frameRate = false;
    bool all() const { return seconds && width && height && frameRate; }
};

// Sorenson H.263: 30 header bits, then the 3-bit size code.
void H263Size(const unsigned char* header, FlvInfo& info)
{
    BitReader bits(header);
    bits.take(30);
    static const int kSizes[][2] = {{352, 288}, {176, 144}, {128, 96}, {320, 240}, {160, 120}};
    switch (const unsigned code = bits.take(3)) {
    case 0:
        info.width = static_cast<int>(bits.take(8));
        info.height = static_cast<int>(bits.take(8));
        break;
    case 1:
        info.width = static_cast<int>(bits.take(16));
        info.height = static_cast<int>(bits.take(16));
        break;
    case 7:
        break;
    default:
        info.width = kSizes[code - 2][0];
        info.height = kSizes[code - 2][1];
        break;
    }
}

void ReadMetaData(const std::vector<unsigned char>& d, FlvInfo& info, Known& known)
{
    static const char kName[] = "onMetaData";
    std::size_t pos = 0;
    if (d.size() < 13 || d[0] != 2 || ReadBe16(&d[1]) != 10 || std::memcmp(&d[3], kName, 10) != 0)
        return;
    pos = 13;
    if (d.size() - pos < 5 || d[pos] != 8)
        return;
    const std::uint32_t count = ReadBe32(&d[pos + 1]);
    pos += 5;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (d.size() - pos < 2)
            return;
        const std::size_t nameLength = ReadBe16(&d[pos]);
        if (d.size() - pos - 2 < nameLength + 1)
            return;
        const std::string name(d.begin() + static_cast<std::ptrdiff_t>(pos + 2),
                               d.begin() + static_cast<std::ptrdiff_t>(pos + 2 + nameLength));
        pos += 2 + nameLength;
        const unsigned char type = d[pos++];
        std::size_t skip = 0;
        switch (type) {
        case 0: skip = 8; break;
        case 1: skip = 1; break;
        case 2:
            if (d.size() - pos < 2)
                return;
            skip = 2 + ReadBe16(&d[pos]);
            break;
        case 7: skip = 2; break;
        default: return;
        }
        if (d.size() - pos < skip)
            return;
        if (type == 0) {
            const double value = BeDouble(&d[pos]);
            if (name == "duration") {
                info.seconds = value;
                known.seconds = true;
            } else if (name == "width") {
                info.width = ClampedCast<int>(value);
                known.width = true;
            } else if (name == "height") {
                info.height = ClampedCast<int>(value);
                known.height = true;
            } else if (name == "framerate") {
                info.frameRate = ClampedCast<float>(value);
                known.frameRate = true;
            }
        }
        pos += skip;
    }
}

}  // namespace

int ParseFlvInfo(ByteSource& source, FlvInfo& info)
{
    info = FlvInfo{};
    unsigned char head[9];
    if (!source.readExact(0, head, 9) || std::memcmp(head, "FLV", 3) != 0)
        return -1;
    Known known;
    std::uint64_t pos = ReadBe32(head + 5);
    std::uint32_t lastAudio = 0, lastVideo = 0;
    std::uint64_t videoTags = 0;
    int lastCodec = 0;
    bool metaSeconds = false, metaRate = false;
    unsigned char tag[15];
    while (source.readExact(pos, tag, 15)) {
        const unsigned type = tag[4];
        const std::uint32_t size = Be24(tag + 5);
        const std::uint32_t time = Be24(tag + 8) | std::uint32_t{tag[11]} << 24;
        const std::uint64_t data = pos + 15;
        if (type == 8) {
            lastAudio = time;
            unsigned char flags;
            if (size >= 1 && source.readExact(data, &flags, 1)) {
                info.channels = (flags & 1) + 1;
                info.sampleRate = (44100 << ((flags >> 2) & 3)) / 8;
            }
            if (known.all())
                break;
        } else if (type == 9) {
            ++videoTags;
            lastVideo = time;
            unsigned char video[10] = {};
            if (size >= 1 && source.readExact(data, video, 1)) {
                lastCodec = video[0] & 0x0F;
                if (lastCodec == 2 && size >= 10 && source.readExact(data + 1, video + 1, 9))
                    H263Size(video + 1, info);
                // VP6: the macroblock rows and columns follow the two bytes
                // of frame and adjustment flags and the frame header.
                if (lastCodec == 4 && size >= 7 && source.readExact(data + 1, video + 1, 6)) {
                    if (!known.height)
                        info.height = video[4] * 16;
                    if (!known.width)
                        info.width = video[5] * 16;
                }
            }
        } else if (type == 18) {
            ReadMetaData(source.read(data, size), info, known);
            metaSeconds = known.seconds;
            metaRate = known.frameRate;
        }
        pos = data + size;
    }
    if (!metaSeconds)
        info.seconds = (lastVideo != 0 ? lastVideo : lastAudio) / 1000.0;
    if (!metaRate)
        info.frameRate = videoTags > 1 && info.seconds > 0 ? ClampedCast<float>(static_cast<double>(videoTags - 1) / info.seconds) : 0.0f;
    return lastCodec >= 2 ? 0 : -1;
}
