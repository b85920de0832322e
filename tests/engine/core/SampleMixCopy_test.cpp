// Merging, fading and channel copies of integer and float blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "VxWaveCore/SampleMixCopy.h"

namespace {

std::vector<char> Pack(const std::vector<std::int64_t>& samples, int bits)
{
    std::vector<char> bytes;
    for (std::int64_t v : samples) {
        const std::uint64_t u = static_cast<std::uint64_t>(bits == 8 ? v + 128 : v);
        for (int b = 0; b < bits / 8; ++b)
            bytes.push_back(static_cast<char>(u >> (8 * b)));
    }
    return bytes;
}

std::vector<std::int64_t> Unpack(const std::vector<char>& bytes, int bits)
{
    std::vector<std::int64_t> samples;
    for (std::size_t i = 0; i + bits / 8 <= bytes.size(); i += bits / 8) {
        std::int64_t v = 0;
        for (int b = 0; b < bits / 8; ++b)
            v |= static_cast<std::int64_t>(static_cast<unsigned char>(bytes[i + b])) << (8 * b);
        if (bits == 8)
            v -= 128;
        else if (bits < 64 && v >= (std::int64_t{1} << (bits - 1)))
            v -= std::int64_t{1} << bits;
        samples.push_back(v);
    }
    return samples;
}

TEST(FaderAndMergeMemory, AddsScaledAndSaturates)
{
    constexpr int unity = 1 << 28;
    for (int bits : {8, 16, 24, 32}) {
        SCOPED_TRACE(bits);
        const std::int64_t hi = (std::int64_t{1} << (bits - 1)) - 1, lo = -hi - 1;
        std::vector<char> destination = Pack({10, -10, hi - 5, lo + 5, 0, 7}, bits);
        const std::vector<char> source = Pack({20, -20, 10, -10, lo, 7}, bits);
        FaderAndMergeMemory(bits, 3, destination.data(), source.data(), unity, 2);
        EXPECT_EQ(Unpack(destination, bits), (std::vector<std::int64_t>{30, -30, hi, lo, lo, 14}));

        destination = Pack({0, 0, 100, 0}, bits);
        FaderAndMergeMemory(bits, 2, destination.data(), Pack({40, -40, 0, 0}, bits).data(), unity / 4, 2);
        EXPECT_EQ(Unpack(destination, bits), (std::vector<std::int64_t>{10, -10, 100, 0}));
    }
    std::vector<char> untouched = Pack({1, 2}, 16);
    FaderAndMergeMemory(12, 1, untouched.data(), Pack({1, 2}, 16).data(), unity, 2);
    EXPECT_EQ(Unpack(untouched, 16), (std::vector<std::int64_t>{1, 2}));
}

TEST(MergeMemory, AddsFloatsOnlyForFourByteSamplesWhenEnabled)
{
    const float source[3] = {0.25f, -1.0f, 2.0f};
    float destination[3] = {1.0f, 1.0f, 1.0f};
    auto* d = reinterpret_cast<unsigned char*>(destination);
    const auto* s = reinterpret_cast<const unsigned char*>(source);
    MergeMemory(2, d, s, 1, sizeof source);
    MergeMemory(4, d, s, 0, sizeof source);
    EXPECT_EQ(std::vector<float>(destination, destination + 3), (std::vector<float>{1.0f, 1.0f, 1.0f}));
    MergeMemory(4, d, s, 1, 8);  // whole floats of the byte count only
    EXPECT_EQ(std::vector<float>(destination, destination + 3), (std::vector<float>{1.25f, 0.0f, 1.0f}));
}

TEST(LDataRDataAndCopyMemory, InterleavesEveryWidth)
{
    for (int bits : {8, 16, 24, 32}) {
        SCOPED_TRACE(bits);
        const std::vector<char> left = Pack({1, -2, 3}, bits), right = Pack({-4, 5, -6}, bits);
        std::vector<char> out(left.size() * 2);
        LDataRDataAndCopyMemory(bits, out.data(), left.data(), right.data(), 3);
        EXPECT_EQ(Unpack(out, bits), (std::vector<std::int64_t>{1, -4, -2, 5, 3, -6}));
    }
    std::vector<char> out(4, 'x');
    LDataRDataAndCopyMemory(64, out.data(), "ab", "cd", 1);
    EXPECT_EQ(out, std::vector<char>(4, 'x'));
}

TEST(OneChannelCopyMemory, PicksOneChannel)
{
    for (int bits : {8, 16, 24, 32, 64}) {
        SCOPED_TRACE(bits);
        const std::vector<char> source = Pack({1, 2, 3, -4, -5, -6}, bits);  // two frames of three channels
        std::vector<char> out(source.size() / 3);
        OneChannelCopyMemory(2, 3, bits, out.data(), source.data(), 2);
        EXPECT_EQ(Unpack(out, bits), (std::vector<std::int64_t>{3, -6}));
        OneChannelCopyMemory(0, 3, bits, out.data(), source.data(), 2);
        EXPECT_EQ(Unpack(out, bits), (std::vector<std::int64_t>{1, -4}));
        // A channel outside the frame copies nothing.
        OneChannelCopyMemory(3, 3, bits, out.data(), source.data(), 2);
        EXPECT_EQ(Unpack(out, bits), (std::vector<std::int64_t>{1, -4}));
        // Stereo takes its own path.
        const std::vector<char> stereo = Pack({7, -8, 9, -10}, bits);
        OneChannelCopyMemory(1, 2, bits, out.data(), stereo.data(), 2);
        EXPECT_EQ(Unpack(out, bits), (std::vector<std::int64_t>{-8, -10}));
        OneChannelCopyMemory(0, 2, bits, out.data(), stereo.data(), 2);
        EXPECT_EQ(Unpack(out, bits), (std::vector<std::int64_t>{7, 9}));
    }
}

}  // namespace
