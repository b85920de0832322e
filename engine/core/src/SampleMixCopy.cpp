#include "VxWaveCore/SampleMixCopy.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "SampleIo.h"

namespace {

using namespace samples;

const unsigned char* Bytes(const char* p)
{
    return reinterpret_cast<const unsigned char*>(p);
}

unsigned char* Bytes(char* p)
{
    return reinterpret_cast<unsigned char*>(p);
}

template <int B>
void FaderAndMerge(unsigned char* destination, const unsigned char* source, std::int64_t gain, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(i) * B;
        std::int64_t sum = LoadInt<B>(destination + at) + ((LoadInt<B>(source + at) * gain) >> 28);
        sum = sum > kMaxInt<B> ? kMaxInt<B> : sum < kMinInt<B> ? kMinInt<B> : sum;
        StoreInt<B>(destination + at, static_cast<std::int32_t>(sum));
    }
}

template <int B>
void Interleave(unsigned char* destination, const unsigned char* left, const unsigned char* right, int frames)
{
    for (int i = 0; i < frames; ++i) {
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(i) * B;
        std::memcpy(destination + 2 * at, left + at, B);
        std::memcpy(destination + 2 * at + B, right + at, B);
    }
}

template <int B>
void PickChannel(unsigned char* destination, const unsigned char* source, int channel, int channelCount, int frames)
{
    // Stereo, the common case, with a stride the compiler can vectorise.
    if (channelCount == 2) {
        source += static_cast<std::ptrdiff_t>(channel) * B;
        for (int i = 0; i < frames; ++i)
            std::memcpy(destination + static_cast<std::ptrdiff_t>(i) * B, source + static_cast<std::ptrdiff_t>(i) * 2 * B,
                        B);
        return;
    }
    for (int i = 0; i < frames; ++i)
        std::memcpy(destination + static_cast<std::ptrdiff_t>(i) * B,
                    source + (static_cast<std::ptrdiff_t>(i) * channelCount + channel) * B, B);
}

// Calls f with the sample size of `bits` (8, 16, 24, 32 and, when allowed,
// 64) as a compile-time constant; other widths do nothing.
template <bool With64, class F>
void WithBytes(int bits, F&& f)
{
    switch (bits) {
    case 8:
        f(std::integral_constant<int, 1>{});
        break;
    case 16:
        f(std::integral_constant<int, 2>{});
        break;
    case 24:
        f(std::integral_constant<int, 3>{});
        break;
    case 32:
        f(std::integral_constant<int, 4>{});
        break;
    case 64:
        if constexpr (With64)
            f(std::integral_constant<int, 8>{});
        break;
    default:
        break;
    }
}

}  // namespace

void MergeMemory(int bytesPerSample, unsigned char* destination, const unsigned char* source, int enable, int bytes)
{
    if (bytesPerSample != 4 || !enable || !destination || !source)
        return;
    for (int i = 0; i < bytes / 4; ++i) {
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(i) * 4;
        StoreF32(destination + at, LoadF32(destination + at) + LoadF32(source + at));
    }
}

void FaderAndMergeMemory(int bits, int frames, char* destination, const char* source, int gain, int channels)
{
    if (!destination || !source || frames <= 0 || channels <= 0)
        return;
    WithBytes<false>(bits, [&](auto bytes) {
        FaderAndMerge<decltype(bytes)::value>(Bytes(destination), Bytes(source), gain, frames * channels);
    });
}

void LDataRDataAndCopyMemory(int bits, char* destination, const char* left, const char* right, int frames)
{
    if (!destination || !left || !right || frames <= 0)
        return;
    WithBytes<false>(bits, [&](auto bytes) {
        Interleave<decltype(bytes)::value>(Bytes(destination), Bytes(left), Bytes(right), frames);
    });
}

void OneChannelCopyMemory(int channel, int channelCount, int bits, char* destination, const char* source, int frames)
{
    if (!destination || !source || frames <= 0 || channel < 0 || channel >= channelCount)
        return;
    WithBytes<true>(bits, [&](auto bytes) {
        PickChannel<decltype(bytes)::value>(Bytes(destination), Bytes(source), channel, channelCount, frames);
    });
}
