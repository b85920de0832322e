// One-bit audio between planar blocks and driver buffers: native types and
// DSD over PCM with its markers.
#include "playbackdevices/AsioDsdConversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Hex(const unsigned char* bytes, std::size_t count)
{
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i)
            text += ' ';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

unsigned char Reversed(unsigned char value)
{
    unsigned char result = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (value & (1 << bit))
            result = static_cast<unsigned char>(result | (0x80 >> bit));
    return result;
}

// A planar block of `frames`: the left channel's bytes 0x11, 0x22, ... then
// the right channel's 0xA1, 0xA2, ...
std::vector<unsigned char> PlanarBlock(int frames, ASIOSampleType type)
{
    const std::size_t perChannel = AsioDsdBlockBytes(frames, 1, type);
    std::vector<unsigned char> block(2 * perChannel);
    for (std::size_t i = 0; i < perChannel; ++i) {
        block[i] = static_cast<unsigned char>(0x11 * (i + 1));
        block[perChannel + i] = static_cast<unsigned char>(0xA1 + i);
    }
    return block;
}

struct DopCase {
    const char* name;
    ASIOSampleType type;
    const char* left;   // two frames, the first marked 0x05
    const char* right;
};

// Worked out by hand from each type's byte order.
const DopCase kDopCases[] = {
    {"Int16MSB", ASIOSTInt16MSB, "05 11 FA 22", "05 A1 FA A2"},
    {"Int16LSB", ASIOSTInt16LSB, "11 05 22 FA", "A1 05 A2 FA"},
    {"Int24MSB", ASIOSTInt24MSB, "05 11 22 FA 33 44", "05 A1 A2 FA A3 A4"},
    {"Int24LSB", ASIOSTInt24LSB, "22 11 05 44 33 FA", "A2 A1 05 A4 A3 FA"},
    {"Int32MSB", ASIOSTInt32MSB, "05 11 22 00 FA 33 44 00", "05 A1 A2 00 FA A3 A4 00"},
    {"Int32LSB24", ASIOSTInt32LSB24, "00 22 11 05 00 44 33 FA", "00 A2 A1 05 00 A4 A3 FA"},
    {"Int32MSB20", ASIOSTInt32MSB20, "05 11 00 00 FA 22 00 00", "05 A1 00 00 FA A2 00 00"},
    {"Int32LSB16", ASIOSTInt32LSB16, "00 00 11 05 00 00 22 FA", "00 00 A1 05 00 00 A2 FA"},
};

TEST(AsioDsdConversion, DopPacksEachTypeWithItsMarkerAndByteOrder)
{
    for (const DopCase& c : kDopCases) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> block = PlanarBlock(2, c.type);
        const std::size_t bytes = AsioDriverBufferBytes(2, 1, c.type);
        std::vector<unsigned char> left(bytes, 0xEE);
        std::vector<unsigned char> right(bytes, 0xEE);
        std::uint64_t counter = 0;
        PackAsioSamples(block.data(), left.data(), right.data(), 2, 2, c.type, &counter);
        EXPECT_EQ(Hex(left.data(), bytes), c.left);
        EXPECT_EQ(Hex(right.data(), bytes), c.right);
        EXPECT_EQ(counter, 2u) << "one step per frame, for both channels";
    }
}

TEST(AsioDsdConversion, DopMarkersAlternateAcrossBuffers)
{
    // Buffers of odd length: the second starts with the marker the first did not end on.
    const ASIOSampleType type = ASIOSTInt24LSB;
    std::uint64_t counter = 0;
    std::string markers;
    for (int buffer = 0; buffer < 3; ++buffer) {
        const std::vector<unsigned char> block = PlanarBlock(3, type);
        std::vector<unsigned char> left(9), right(9);
        PackAsioSamples(block.data(), left.data(), right.data(), 2, 3, type, &counter);
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(left[3 * frame + 2], right[3 * frame + 2]) << "both channels of a frame carry one marker";
            markers += Hex(&left[3 * frame + 2], 1) + " ";
        }
    }
    EXPECT_EQ(markers, "05 FA 05 FA 05 FA 05 FA 05 ");
}

TEST(AsioDsdConversion, NativeTypesCopyOrReverseAndOneChannelPlaysOnBoth)
{
    struct Case {
        const char* name;
        ASIOSampleType type;
        bool reversed;
    };
    const Case cases[] = {
        {"MSB1", ASIOSTDSDInt8MSB1, false},
        {"LSB1", ASIOSTDSDInt8LSB1, true},
        {"NER8", ASIOSTDSDInt8NER8, false},
    };
    constexpr int kFrames = 32;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> block = PlanarBlock(kFrames, c.type);
        const std::size_t bytes = AsioDriverBufferBytes(kFrames, 1, c.type);
        ASSERT_EQ(bytes, AsioDsdBlockBytes(kFrames, 1, c.type));
        for (int channels : {2, 1}) {
            std::vector<unsigned char> left(bytes), right(bytes);
            PackAsioSamples(block.data(), left.data(), right.data(), channels, kFrames, c.type, nullptr);
            for (std::size_t i = 0; i < bytes; ++i) {
                const unsigned char l = block[i];
                const unsigned char r = channels == 2 ? block[bytes + i] : block[i];
                EXPECT_EQ(left[i], c.reversed ? Reversed(l) : l) << i;
                EXPECT_EQ(right[i], c.reversed ? Reversed(r) : r) << i;
            }
        }
    }
}

TEST(AsioDsdConversion, InputUnpacksToLowBitFirstBytesPerStep)
{
    const ASIOSampleType dopTypes[] = {ASIOSTInt16MSB,   ASIOSTInt16LSB,   ASIOSTInt24MSB,   ASIOSTInt24LSB,
                                       ASIOSTInt32MSB,   ASIOSTInt32LSB,   ASIOSTInt32MSB24, ASIOSTInt32LSB24,
                                       ASIOSTInt32MSB16, ASIOSTInt32LSB18, ASIOSTInt32MSB20, ASIOSTInt32LSB16};
    constexpr int kFrames = 5;
    for (const ASIOSampleType type : dopTypes) {
        SCOPED_TRACE(type);
        // What the output side packs, the input side takes back, markers dropped.
        const std::vector<unsigned char> block = PlanarBlock(kFrames, type);
        const std::size_t bytes = AsioDriverBufferBytes(kFrames, 1, type);
        std::vector<unsigned char> left(bytes), right(bytes);
        std::uint64_t counter = 0;
        PackAsioSamples(block.data(), left.data(), right.data(), 2, kFrames, type, &counter);
        const int perFrame = AsioDopBytesPerFrame(type);
        std::vector<unsigned char> unpacked(block.size());
        UnpackAsioDsdInput(left.data(), right.data(), kFrames, unpacked.data(), type);
        std::vector<unsigned char> expected;
        const std::size_t half = block.size() / 2;
        for (int frame = 0; frame < kFrames; ++frame)
            for (std::size_t channel : {std::size_t{0}, half})
                for (int k = 0; k < perFrame; ++k)
                    expected.push_back(Reversed(block[channel + static_cast<std::size_t>(perFrame * frame + k)]));
        EXPECT_EQ(unpacked, expected);
    }
    const unsigned char left[] = {0x01, 0x96};
    const unsigned char right[] = {0x80, 0x0F};
    struct Native {
        ASIOSampleType type;
        const char* bytes;
    };
    const Native natives[] = {
        {ASIOSTDSDInt8LSB1, "01 80 96 0F"},
        {ASIOSTDSDInt8MSB1, "80 01 69 F0"},
        {ASIOSTDSDInt8NER8, "01 80 96 0F"},
    };
    for (const Native& n : natives) {
        unsigned char out[4] = {};
        UnpackAsioDsdInput(left, right, 2, out, n.type);
        EXPECT_EQ(Hex(out, 4), n.bytes) << n.type;
    }
}

// The engine's silence is one pattern in time order whatever the type: the
// driver sees its type's idle byte, and recorded back it is the byte a DSF
// writer pads with. An idle driver buffer (the dummy input) reads the same.
TEST(AsioDsdConversion, SilenceIsTheSamePatternInEveryBitOrder)
{
    const ASIOSampleType types[] = {ASIOSTDSDInt8MSB1, ASIOSTDSDInt8LSB1, ASIOSTInt16LSB,
                                    ASIOSTInt24LSB,    ASIOSTInt32MSB,    ASIOSTInt32LSB20};
    constexpr int kFrames = 64;
    constexpr unsigned char kDsfIdle = 0x69;
    for (const ASIOSampleType type : types) {
        SCOPED_TRACE(type);
        std::vector<unsigned char> block(AsioDsdBlockBytes(kFrames, 2, type));
        FillAsioDsdBlockSilence(block.data(), block.size());
        const std::size_t bytes = AsioDriverBufferBytes(kFrames, 1, type);
        std::vector<unsigned char> left(bytes), right(bytes);
        std::uint64_t counter = 0;
        PackAsioSamples(block.data(), left.data(), right.data(), 2, kFrames, type, &counter);
        if (IsAsioDsdType(type))
            EXPECT_EQ(left, std::vector<unsigned char>(bytes, AsioDsdIdleByte(type)));
        const int steps = IsAsioDsdType(type) ? static_cast<int>(bytes) : kFrames;
        std::vector<unsigned char> recorded(block.size(), 0);
        UnpackAsioDsdInput(left.data(), right.data(), steps, recorded.data(), type);
        EXPECT_EQ(recorded, std::vector<unsigned char>(block.size(), kDsfIdle));
        std::vector<unsigned char> dummy(bytes);
        FillAsioDsdSilence(dummy.data(), dummy.size(), type);
        UnpackAsioDsdInput(dummy.data(), dummy.data(), steps, recorded.data(), type);
        EXPECT_EQ(recorded, std::vector<unsigned char>(block.size(), kDsfIdle));
    }
}

TEST(AsioDsdConversion, UnknownTypesWriteNothing)
{
    const std::vector<unsigned char> block(64, 0x55);
    std::vector<unsigned char> left(64, 0xEE), right(64, 0xEE), out(64, 0xEE);
    for (const ASIOSampleType type : {ASIOSampleType{ASIOSTFloat32LSB}, ASIOSampleType{ASIOSTFloat64MSB}, ASIOSampleType{7}}) {
        PackAsioSamples(block.data(), left.data(), right.data(), 2, 8, type, nullptr);
        UnpackAsioDsdInput(block.data(), block.data(), 8, out.data(), type);
    }
    EXPECT_EQ(left, std::vector<unsigned char>(64, 0xEE));
    EXPECT_EQ(right, std::vector<unsigned char>(64, 0xEE));
    EXPECT_EQ(out, std::vector<unsigned char>(64, 0xEE));
    EXPECT_EQ(AsioDsdIdleByte(ASIOSTDSDInt8LSB1), 0x69);
    EXPECT_EQ(AsioDsdIdleByte(ASIOSTDSDInt8MSB1), 0x96);
    EXPECT_EQ(AsioDsdIdleByte(ASIOSTInt24LSB), 0x96);
}

} // namespace
