// G.711 expansion and the G.721/G.726 decoders.
#include "CodecFixtures.h"
#include "ToolWave.h"

#include "document/G711.h"
#include "document/G72xDecoders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// 8 kHz mono codes from ffmpeg's G.726 encoder at 32 kbit/s: two per byte, high nibble first.
Bytes EncodeG726(TempDir& dir, double seconds)
{
    const std::string source = dir.file("g726-source.wav"), raw = dir.file("g726.raw");
    if (!MakeToolSource(source, 8000, 1, seconds) ||
        !RunQuiet("ffmpeg -nostdin -y -i '" + source + "' -c:a g726 -b:a 32k -f g726 '" + raw + "'"))
        return {};
    return ReadAllBytes(raw);
}

// The codes as a G.721 AU file (low nibble first there), decoded by sox.
std::vector<std::int16_t> SoxDecodeG721(TempDir& dir, const Bytes& codes)
{
    Bytes au = {'.', 's', 'n', 'd'};
    for (std::uint32_t v : {24u, static_cast<std::uint32_t>(codes.size()), 23u, 8000u, 1u})
        for (int shift = 24; shift >= 0; shift -= 8)
            au.push_back(static_cast<unsigned char>(v >> shift));
    for (unsigned char c : codes)
        au.push_back(static_cast<unsigned char>((c << 4) | (c >> 4)));
    const std::string path = dir.file("g721.au");
    WriteAllBytes(path, au);
    return SoxDecode(path, dir.file("g721.raw"));
}

TEST(G711, ExpandsTheLineCodesAsTheRecommendationDoes)
{
    EXPECT_EQ(AlawExpand(0xD5), 8);
    EXPECT_EQ(AlawExpand(0x55), -8);
    EXPECT_EQ(AlawExpand(0xAA), 32256);
    EXPECT_EQ(AlawExpand(0x2A), -32256);

    // Every code against sox's A-law decoder.
    TempDir dir;
    Bytes codes(256);
    for (int i = 0; i < 256; ++i)
        codes[i] = static_cast<unsigned char>(i);
    WriteAllBytes(dir.file("all.al"), codes);
    ASSERT_TRUE(RunQuiet("sox -t al -r 8000 -c 1 '" + dir.file("all.al") + "' -t raw -e signed -b 16 -L '" +
                         dir.file("all.raw") + "'"));
    const std::vector<std::int16_t> expected = ReadRawS16(dir.file("all.raw"));
    ASSERT_EQ(expected.size(), 256u);
    std::vector<std::int16_t> in(codes.begin(), codes.end()), out(256);
    AlawExpandBuffer(256, in.data(), out.data());
    EXPECT_EQ(out, expected);
}

TEST(G711, CompressingAnExpandedCodeGivesTheCodeBack)
{
    for (int code = 0; code < 256; ++code) {
        const int linear = AlawExpand(static_cast<std::uint8_t>(code));
        // 12-bit magnitude of the 16-bit value, as the decoder's output stage forms it.
        EXPECT_EQ(AlawCompress(linear < 0, std::abs(linear) >> 3), code) << code;
    }
}

TEST(G721, DecodesTheHighNibbleFirst)
{
    G72xState a, b;
    InitG72xState(&a);
    InitG72xState(&b);
    const std::uint8_t byte = 0x7F;
    std::int16_t pair[2];
    EXPECT_EQ(G721DecodeBuffer(&byte, pair, 1, &a), 4u);
    EXPECT_EQ(pair[0], G721Decode(7, &b));
    EXPECT_EQ(pair[1], G721Decode(15, &b));
}

// sox decodes G.721 with the long-standing public reference code, which
// departs from the Recommendation's fixed-point rules in rare corner cases
// (one step of the reconstructed signal now and then); anything wrong in the
// algorithm itself diverges at once and everywhere.
TEST(G721, AgreesWithTheReferenceDecodeOfToolEncodedData)
{
    TempDir dir;
    const Bytes codes = EncodeG726(dir, 3.0);
    ASSERT_FALSE(codes.empty());
    const std::vector<std::int16_t> expected = SoxDecodeG721(dir, codes);
    ASSERT_EQ(expected.size(), codes.size() * 2);
    G72xState state;
    InitG72xState(&state);
    std::vector<std::int16_t> ours(codes.size() * 2);
    G721DecodeBuffer(codes.data(), ours.data(), codes.size(), &state);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        if (ours[i] != expected[i]) {
            ++differing;
            EXPECT_LE(std::abs(ours[i] - expected[i]), 4) << "sample " << i;
        }
    }
    EXPECT_LE(differing, ours.size() / 1000);
}

std::vector<std::int16_t> Nibbles(const Bytes& codes)
{
    std::vector<std::int16_t> out;
    for (unsigned char c : codes) {
        out.push_back(static_cast<std::int16_t>(c >> 4));
        out.push_back(static_cast<std::int16_t>(c & 15));
    }
    return out;
}

TEST(G726, BlocksWithResetOnlyOnTheFirstMatchOneCallAndIgnoreTheOldState)
{
    TempDir dir;
    const std::vector<std::int16_t> codes = Nibbles(EncodeG726(dir, 1.0));
    ASSERT_FALSE(codes.empty());
    G72xState whole;
    std::memset(&whole, 0x5A, sizeof whole); // reset must not depend on this
    std::vector<std::int16_t> once(codes.size()), blocks(codes.size());
    ASSERT_EQ(G726DecodeBuffer(codes.data(), once.data(), codes.size(), true, &whole), codes.size());
    G72xState pieces;
    InitG72xState(&pieces);
    for (std::size_t at = 0; at < codes.size(); at += 777) {
        const std::size_t n = std::min<std::size_t>(777, codes.size() - at);
        G726DecodeBuffer(codes.data() + at, blocks.data() + at, n, at == 0, &pieces);
    }
    EXPECT_EQ(once, blocks);
}

// Where the log output comes from: the A-law code of the reconstructed
// signal, moved by at most one level by the synchronous adjustment.
TEST(G726, LogOutputIsTheCompressedSignalOrItsNeighbour)
{
    TempDir dir;
    const Bytes bytes = EncodeG726(dir, 1.0);
    const std::vector<std::int16_t> codes = Nibbles(bytes);
    ASSERT_FALSE(codes.empty());
    G72xState linearState, logState;
    InitG72xState(&linearState);
    std::vector<std::int16_t> linear(codes.size()), alaw(codes.size());
    G721DecodeBuffer(bytes.data(), linear.data(), bytes.size(), &linearState);
    ASSERT_EQ(G726Decode(codes.data(), alaw.data(), codes.size(), '1', 4, true, &logState), codes.size());
    // Level order of the A-law codes: negative large .. negative small, positive small .. large.
    auto level = [](int line) {
        const int v = line ^ 0x55;
        return (v & 0x80) ? 128 + (v & 0x7F) : 127 - v;
    };
    std::size_t adjusted = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int sr = linear[i] / 4;
        const int magnitude = sr < 0 ? (-sr + 1) >> 1 : sr >> 1;
        const int plain = AlawCompress(sr < 0, magnitude);
        const int distance = std::abs(level(alaw[i] & 0xFF) - level(plain));
        ASSERT_LE(distance, 1) << "sample " << i;
        adjusted += distance;
    }
    EXPECT_LT(adjusted, codes.size() / 10);
    EXPECT_EQ(G726Decode(codes.data(), alaw.data(), 4, 'u', 4, true, &logState), 0u);
    EXPECT_EQ(G726Decode(codes.data(), alaw.data(), 4, '1', 5, true, &logState), 0u);
}

} // namespace
