#include "playbackdevices/AsioDsdConversion.h"

#include "playbackdevices/AsioSampleConversion.h"

#include <array>
#include <cstring>

namespace {

constexpr unsigned char kDopMarkerEven = 0x05;
constexpr unsigned char kDopMarkerOdd = 0xFA;

constexpr std::array<unsigned char, 256> MakeBitReversal()
{
    std::array<unsigned char, 256> table{};
    for (int value = 0; value < 256; ++value) {
        int reversed = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (value & (1 << bit))
                reversed |= 0x80 >> bit;
        table[static_cast<std::size_t>(value)] = static_cast<unsigned char>(reversed);
    }
    return table;
}

constexpr std::array<unsigned char, 256> kBitReversal = MakeBitReversal();

// Where a DSD-over-PCM sample keeps its marker and its one or two DSD bytes.
struct DopLayout {
    int bytes;
    int marker;
    int first;
    int second;  // -1 when the sample carries one DSD byte
};

bool DopLayoutOf(ASIOSampleType type, DopLayout* layout)
{
    switch (type) {
    case ASIOSTInt16MSB:
        *layout = {2, 0, 1, -1};
        return true;
    case ASIOSTInt16LSB:
        *layout = {2, 1, 0, -1};
        return true;
    case ASIOSTInt24MSB:
        *layout = {3, 0, 1, 2};
        return true;
    case ASIOSTInt24LSB:
        *layout = {3, 2, 1, 0};
        return true;
    case ASIOSTInt32MSB:
    case ASIOSTInt32MSB24:
        *layout = {4, 0, 1, 2};
        return true;
    case ASIOSTInt32LSB:
    case ASIOSTInt32LSB24:
        *layout = {4, 3, 2, 1};
        return true;
    case ASIOSTInt32MSB16:
    case ASIOSTInt32MSB18:
    case ASIOSTInt32MSB20:
        *layout = {4, 0, 1, -1};
        return true;
    case ASIOSTInt32LSB16:
    case ASIOSTInt32LSB18:
    case ASIOSTInt32LSB20:
        *layout = {4, 3, 2, -1};
        return true;
    default:
        return false;
    }
}

bool IsPackedOneBitType(ASIOSampleType type)
{
    return type == ASIOSTDSDInt8LSB1 || type == ASIOSTDSDInt8MSB1;
}

void PackDop(const unsigned char* source, unsigned char* to, int frames, const DopLayout& layout,
             std::uint64_t counter)
{
    const int perFrame = layout.second < 0 ? 1 : 2;
    for (int frame = 0; frame < frames; ++frame, ++counter) {
        unsigned char* sample = to + static_cast<std::ptrdiff_t>(frame) * layout.bytes;
        std::memset(sample, 0, static_cast<std::size_t>(layout.bytes));
        sample[layout.marker] = (counter & 1) ? kDopMarkerOdd : kDopMarkerEven;
        sample[layout.first] = source[perFrame * frame];
        if (perFrame == 2)
            sample[layout.second] = source[2 * frame + 1];
    }
}

} // namespace

bool IsAsioDsdType(ASIOSampleType type)
{
    return IsPackedOneBitType(type) || type == ASIOSTDSDInt8NER8;
}

bool IsAsioDopType(ASIOSampleType type)
{
    DopLayout layout{};
    return DopLayoutOf(type, &layout);
}

unsigned char AsioDsdIdleByte(ASIOSampleType type)
{
    return type == ASIOSTDSDInt8LSB1 ? 0x69 : 0x96;
}

void FillAsioDsdSilence(void* buffer, std::size_t bytes, ASIOSampleType type)
{
    std::memset(buffer, AsioDsdIdleByte(type), bytes);
}

void FillAsioDsdBlockSilence(void* block, std::size_t bytes)
{
    std::memset(block, kDsdIdleMsbFirst, bytes);
}

int AsioDopBytesPerFrame(ASIOSampleType type)
{
    DopLayout layout{};
    if (!DopLayoutOf(type, &layout))
        return 0;
    return layout.second < 0 ? 1 : 2;
}

int AsioDsdBitsPerFrame(ASIOSampleType type)
{
    const int dop = AsioDopBytesPerFrame(type);
    return dop > 0 ? 8 * dop : 1;
}

std::size_t AsioDsdBlockBytes(long frames, int channels, ASIOSampleType type)
{
    const auto count = static_cast<std::size_t>(frames);
    const auto lanes = static_cast<std::size_t>(channels);
    if (const int dop = AsioDopBytesPerFrame(type))
        return count * lanes * static_cast<std::size_t>(dop);
    if (type == ASIOSTDSDInt8NER8)
        return count * lanes;
    return lanes * (count / 8);
}

std::size_t AsioDriverBufferBytes(long frames, int channels, ASIOSampleType type)
{
    const auto count = static_cast<std::size_t>(frames);
    const auto lanes = static_cast<std::size_t>(channels);
    if (IsPackedOneBitType(type))
        return lanes * (count / 8);
    return count * lanes * static_cast<std::size_t>(AsioSampleBytes(type));
}

void PackAsioSamples(const unsigned char* block, void* left, void* right, int channels, int frames,
                     ASIOSampleType type, std::uint64_t* dopFrames)
{
    if ((channels != 1 && channels != 2) || frames <= 0)
        return;
    auto* toLeft = static_cast<unsigned char*>(left);
    auto* toRight = static_cast<unsigned char*>(right);
    const unsigned char* sourceRight = block + AsioDsdBlockBytes(frames, 1, type);
    DopLayout layout{};
    if (DopLayoutOf(type, &layout)) {
        const std::uint64_t counter = dopFrames ? *dopFrames : 0;
        PackDop(block, toLeft, frames, layout, counter);
        if (channels == 2)
            PackDop(sourceRight, toRight, frames, layout, counter);
        else
            std::memcpy(toRight, toLeft, static_cast<std::size_t>(frames) * static_cast<std::size_t>(layout.bytes));
        if (dopFrames)
            *dopFrames = counter + static_cast<std::uint64_t>(frames);
        return;
    }
    if (!IsAsioDsdType(type))
        return;
    const std::size_t bytes = AsioDsdBlockBytes(frames, 1, type);
    if (type == ASIOSTDSDInt8LSB1) {
        for (std::size_t i = 0; i < bytes; ++i)
            toLeft[i] = kBitReversal[block[i]];
        if (channels == 2)
            for (std::size_t i = 0; i < bytes; ++i)
                toRight[i] = kBitReversal[sourceRight[i]];
    } else {
        std::memcpy(toLeft, block, bytes);
        if (channels == 2)
            std::memcpy(toRight, sourceRight, bytes);
    }
    if (channels == 1)
        std::memcpy(toRight, toLeft, bytes);
}

void UnpackAsioDsdInput(const unsigned char* left, const unsigned char* right, int steps, unsigned char* output,
                        ASIOSampleType type)
{
    DopLayout layout{};
    if (DopLayoutOf(type, &layout)) {
        for (int step = 0; step < steps; ++step) {
            for (const unsigned char* channel : {left, right}) {
                const unsigned char* sample = channel + static_cast<std::ptrdiff_t>(step) * layout.bytes;
                *output++ = kBitReversal[sample[layout.first]];
                if (layout.second >= 0)
                    *output++ = kBitReversal[sample[layout.second]];
            }
        }
        return;
    }
    if (!IsAsioDsdType(type))
        return;
    // The native types already hold the first sample in the low bit, except MSB1.
    const bool reverse = type == ASIOSTDSDInt8MSB1;
    for (int step = 0; step < steps; ++step) {
        *output++ = reverse ? kBitReversal[left[step]] : left[step];
        *output++ = reverse ? kBitReversal[right[step]] : right[step];
    }
}
