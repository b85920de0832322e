// AIFF, AU, raw and float WAVE sources turned into PCM WAVE work files.
#include "TempDir.h"
#include "document/AudioFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

void Tag(Bytes& b, const char* t)
{
    b.insert(b.end(), t, t + 4);
}

void Be32(Bytes& b, std::uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void Be16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<unsigned char>(v >> 8));
    b.push_back(static_cast<unsigned char>(v));
}

Bytes Comm(int channels, std::uint32_t frames, int bits)
{
    Bytes b;
    Tag(b, "COMM");
    Be32(b, 18);
    Be16(b, static_cast<std::uint32_t>(channels));
    Be32(b, frames);
    Be16(b, static_cast<std::uint32_t>(bits));
    const unsigned char rate44100[10] = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
    b.insert(b.end(), rate44100, rate44100 + 10);
    return b;
}

Bytes Ssnd(const Bytes& data)
{
    Bytes b;
    Tag(b, "SSND");
    Be32(b, static_cast<std::uint32_t>(data.size() + 8));
    Be32(b, 0);
    Be32(b, 0);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

Bytes Form(const char* type, std::initializer_list<Bytes> chunks)
{
    Bytes b;
    Tag(b, "FORM");
    Be32(b, 0);
    Tag(b, type);
    for (const Bytes& c : chunks)
        b.insert(b.end(), c.begin(), c.end());
    return b;
}

Bytes Au(std::uint32_t offset, std::uint32_t size, std::uint32_t encoding, const Bytes& data, int channels = 1)
{
    Bytes b;
    Tag(b, ".snd");
    Be32(b, offset);
    Be32(b, size);
    Be32(b, encoding);
    Be32(b, 8000);
    Be32(b, static_cast<std::uint32_t>(channels));
    b.resize(offset, 0);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// The bytes of the "data" chunk of a RIFF WAVE written by the converters.
Bytes WaveData(const std::string& path, WORD* tag = nullptr)
{
    const Bytes b = ReadAllBytes(path);
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::uint32_t size;
        std::memcpy(&size, b.data() + at + 4, 4);
        if (tag && std::memcmp(b.data() + at, "fmt ", 4) == 0)
            std::memcpy(tag, b.data() + at + 8, 2);
        if (std::memcmp(b.data() + at, "data", 4) == 0)
            return Bytes(b.begin() + static_cast<long>(at) + 8, b.begin() + static_cast<long>(at + 8 + size));
        at += 8 + size + (size & 1);
    }
    return {};
}

class AudioFilesTest : public ::testing::Test {
protected:
    std::string Put(const std::string& name, const Bytes& bytes)
    {
        const std::string path = dir.file(name);
        WriteAllBytes(path, bytes);
        return path;
    }
    TempDir dir;
};

TEST_F(AudioFilesTest, AiffChunksInAnyOrderWithOddChunksSkipped)
{
    Bytes anno;
    Tag(anno, "ANNO");
    Be32(anno, 3);
    anno.insert(anno.end(), {'a', 'b', 'c', 0});
    const Bytes data = {0x12, 0x34, 0xFF, 0xFE, 0x00, 0x01, 0x80, 0x00};
    struct Case {
        const char* name;
        Bytes file;
    } const cases[] = {{"comm-first.aif", Form("AIFF", {Comm(2, 2, 16), Ssnd(data)})},
                       {"comm-last.aif", Form("AIFF", {Ssnd(data), Comm(2, 2, 16)})},
                       {"anno.aif", Form("AIFF", {anno, Comm(2, 2, 16), Ssnd(data)})}};
    for (const Case& c : cases) {
        CAiffFile aiff;
        ASSERT_EQ(aiff.Open(Put(c.name, c.file).c_str(), "rb"), 1);
        ASSERT_EQ(aiff.ReadHeader(), 1) << c.name;
        EXPECT_EQ(aiff.Rate(), 44100) << c.name;
        EXPECT_EQ(aiff.Channels(), 2);
        EXPECT_EQ(aiff.GetFrameCount(), 2);
        EXPECT_EQ(aiff.DataSize(), 8);
        const std::string target = dir.file(std::string(c.name) + ".wav");
        ASSERT_EQ(aiff.WriteWaveFile(target.c_str(), nullptr, nullptr), 1);
        EXPECT_EQ(WaveData(target), (Bytes{0x34, 0x12, 0xFE, 0xFF, 0x01, 0x00, 0x00, 0x80})) << c.name;
    }
}

TEST_F(AudioFilesTest, EightBitAiffBecomesUnsignedWave)
{
    CAiffFile aiff;
    ASSERT_EQ(aiff.Open(Put("eight.aif", Form("AIFF", {Comm(1, 3, 8), Ssnd({0xFF, 0x00, 0x7F})})).c_str(), "rb"), 1);
    ASSERT_EQ(aiff.ReadHeader(), 1);
    const std::string target = dir.file("eight.wav");
    ASSERT_EQ(aiff.WriteWaveFile(target.c_str(), nullptr, nullptr), 1);
    EXPECT_EQ(WaveData(target), (Bytes{0x7F, 0x80, 0xFF}));
}

TEST_F(AudioFilesTest, BadHeadersAreRefused)
{
    const Bytes good = Form("AIFF", {Comm(1, 2, 16), Ssnd({1, 2, 3, 4})});
    Bytes commSize = good;
    commSize[19] = 20;
    struct Case {
        const char* name;
        Bytes file;
    } const aiffs[] = {{"aifc.aif", Form("AIFC", {Comm(1, 2, 16), Ssnd({1, 2, 3, 4})})},
                       {"nossnd.aif", Form("AIFF", {Comm(1, 2, 16)})},
                       {"bits.aif", Form("AIFF", {Comm(1, 2, 12), Ssnd({1, 2, 3, 4})})},
                       {"commsize.aif", commSize},
                       {"cut.aif", Bytes(good.begin(), good.begin() + 30)},
                       {"cutsize.aif", Bytes(good.begin(), good.begin() + 42)}};
    for (const Case& c : aiffs) {
        CAiffFile aiff;
        ASSERT_EQ(aiff.Open(Put(c.name, c.file).c_str(), "rb"), 1);
        EXPECT_EQ(aiff.ReadHeader(), 0) << c.name;
    }
    const Case aus[] = {{"enc4.au", Au(24, 6, 4, {1, 2, 3, 4, 5, 6})},
                        {"magic.au", Bytes(24, 0)},
                        {"short.au", Bytes{'.', 's', 'n', 'd', 0, 0}},
                        {"nochannels.au", Au(24, 2, 3, {1, 2}, 0)}};
    for (const Case& c : aus) {
        CAuFile au;
        ASSERT_EQ(au.Open(Put(c.name, c.file).c_str(), "rb"), 1);
        EXPECT_EQ(au.ReadHeader(), 0) << c.name;
    }
}

TEST_F(AudioFilesTest, AuSizeToTheEndOfTheFile)
{
    CAuFile au;
    ASSERT_EQ(au.Open(Put("open.au", Au(28, 0xFFFFFFFFu, 3, Bytes(100, 7))).c_str(), "rb"), 1);
    ASSERT_EQ(au.ReadHeader(), 1);
    EXPECT_EQ(au.DataOffset(), 28);
    EXPECT_EQ(au.DataSize(), 100);
    EXPECT_EQ(au.GetFrameCount(), 50);
}

TEST_F(AudioFilesTest, MuLawBytesAreCopiedUnchanged)
{
    Bytes all(256);
    for (int i = 0; i < 256; ++i)
        all[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    CAuFile au;
    ASSERT_EQ(au.Open(Put("ulaw.au", Au(24, 256, 1, all)).c_str(), "rb"), 1);
    ASSERT_EQ(au.ReadHeader(), 1);
    EXPECT_EQ(au.Encoding(), AUDIOENC_MULAW);
    const std::string target = dir.file("ulaw.wav");
    ASSERT_EQ(au.WriteWaveFile(target.c_str(), nullptr, nullptr), 1);
    WORD tag = 0;
    EXPECT_EQ(WaveData(target, &tag), all);
    EXPECT_EQ(tag, 7);
}

TEST_F(AudioFilesTest, RawLittleEndianDataKeepsItsBytesAndProgressCanCancel)
{
    Bytes data(30000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i * 7);
    CAudioFile raw;
    ASSERT_EQ(raw.Open(Put("pcm.raw", data).c_str(), "rb"), 1);
    ASSERT_EQ(raw.ReadHeader(), 1);
    raw.SetFormat(30000, AUDIOFMT_LINEAR24, 48000, 2, 0, 0);
    EXPECT_EQ(raw.GetFrameCount(), 5000);
    std::vector<int> seen;
    auto record = [](int percent, void* context) {
        static_cast<std::vector<int>*>(context)->push_back(percent);
        return 1;
    };
    const std::string target = dir.file("pcm.wav");
    ASSERT_EQ(raw.WriteWaveFile(target.c_str(), record, &seen), 1);
    EXPECT_EQ(WaveData(target), data);
    EXPECT_EQ(seen, (std::vector<int>{46, 92, 100, 100}));

    auto cancel = [](int, void*) { return 0; };
    EXPECT_EQ(raw.WriteWaveFile(dir.file("cancel.wav").c_str(), cancel, nullptr), 0);
}

TEST_F(AudioFilesTest, FloatWaveToIntegerRoundsAndClamps)
{
    const float samples[] = {1.0f, -1.0f, -1.5f, 0.5f, 0.0f, 3.0f};
    Bytes b;
    auto le32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto le16 = [&](std::uint32_t v) {
        b.push_back(static_cast<unsigned char>(v));
        b.push_back(static_cast<unsigned char>(v >> 8));
    };
    Tag(b, "RIFF");
    le32(36 + sizeof(samples));
    Tag(b, "WAVE");
    Tag(b, "fmt ");
    le32(16);
    le16(3);
    le16(1);
    le32(44100);
    le32(44100 * 4);
    le16(4);
    le16(32);
    Tag(b, "data");
    le32(sizeof(samples));
    const auto* raw = reinterpret_cast<const unsigned char*>(samples);
    b.insert(b.end(), raw, raw + sizeof(samples));

    CAudioFile file;
    ASSERT_EQ(file.ReadFloatWaveHeader(Put("float.wav", b).c_str()), 1);
    EXPECT_EQ(file.DataSize(), static_cast<int>(sizeof(samples)));
    const std::string target = dir.file("int16.wav");
    ASSERT_EQ(file.WriteWaveFromFloat(target.c_str(), 16, nullptr, nullptr), 1);
    const Bytes out = WaveData(target);
    ASSERT_EQ(out.size(), 12u);
    std::int16_t values[6];
    std::memcpy(values, out.data(), sizeof(values));
    EXPECT_EQ(values[0], 32767);
    EXPECT_EQ(values[1], -32767);
    EXPECT_EQ(values[2], -32768);
    EXPECT_EQ(values[3], 16384);
    EXPECT_EQ(values[4], 0);
    EXPECT_EQ(values[5], 32767);

    CAudioFile pcm;
    EXPECT_EQ(pcm.ReadFloatWaveHeader(dir.file("int16.wav").c_str()), 0); // not float
}

TEST(Extended80, AiffRates)
{
    const unsigned char r44100[10] = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
    const unsigned char r8000[10] = {0x40, 0x0B, 0xFA, 0, 0, 0, 0, 0, 0, 0};
    const unsigned char zero[10] = {};
    const unsigned char inf[10] = {0x7F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_DOUBLE_EQ(ReadExtended80(r44100), 44100.0);
    EXPECT_DOUBLE_EQ(ReadExtended80(r8000), 8000.0);
    EXPECT_EQ(ReadExtended80(zero), 0.0);
    EXPECT_TRUE(std::isinf(ReadExtended80(inf)));
}

} // namespace
